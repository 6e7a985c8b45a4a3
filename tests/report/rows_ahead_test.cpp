// Rows formatted ahead on helper threads make the menu that rows formatted
// one by one as they are written make.
#include "report/rows_ahead.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "tests/report/report_harness.h"

namespace kesto::report::testing {
namespace {

// Names in alphabetical order (so that name order is file order) over
// several batches, with rows that are not listed among them: blank names,
// "-KES" descriptions, levels above the menu's.
std::vector<ConfRecord> board_in_name_order(int count) {
  std::vector<ConfRecord> out;
  for (int i = 0; i < count; ++i) {
    ConfRecord r = conference("C" + std::to_string(10000 + i), static_cast<std::int16_t>(i % 700),
                              static_cast<std::int16_t>(i % 5 - 1));
    r.SecLevel = static_cast<std::int16_t>(i % 40);
    if (i % 97 == 0) r.ConfDesc.set("-kes hidden");
    out.push_back(r);
  }
  for (int i = 0; i < count; i += 89) out[static_cast<std::size_t>(i)].ConfName.set("");
  return out;
}

TEST(RowsAheadMenu, SortedIsTheMenuOfFileOrderWhenTheBoardIsInOrder) {
  const std::vector<ConfRecord> board = board_in_name_order(3 * RowsAhead::kBatchPositions + 17);
  std::string menus[2];
  for (const int sort_order : {0, 1}) {
    Bbs bbs;
    bbs.conferences = board;
    bbs.config.SortOrder = static_cast<std::int16_t>(sort_order);
    ASSERT_EQ(bbs.run({"30"}), 0);
    menus[sort_order] = bbs.display("CNFN30");
  }
  ASSERT_NE(menus[0].find("Total"), std::string::npos);
  EXPECT_EQ(menus[1], menus[0]);
}

// The batches as each number of helpers leaves them: the rows in order, and
// the totals.
class RowsAheadHelpers : public ::testing::Test {
 protected:
  RowsAheadHelpers() {
    records_ = board_in_name_order(5 * RowsAhead::kBatchPositions + 3);
    for (const ConfRecord& r : records_) {
      const auto bytes = r.encode();
      bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    order_.resize(records_.size() + 1);
    std::iota(order_.begin() + 1, order_.end(), 1u);
    std::shuffle(order_.begin() + 1, order_.end(), std::mt19937(7));
  }

  struct Listed {
    std::vector<std::uint32_t> positions;
    std::string text;
    std::int64_t listed = 0;
    std::int64_t messages = 0;
  };
  Listed list(unsigned helpers, std::uint32_t batches_taken = ~0u) {
    auto file = TextWriter::replace(dir_.path() / "OUT", SuiteInputs{});
    EXPECT_TRUE(file);
    const CnfnWriter writer(*file, layout_);
    RowsAhead rows(writer, order_, bytes_, names_.entries.size() - 1, helpers);
    Listed listed;
    for (std::uint32_t b = 0; b < std::min(rows.batch_count(), batches_taken); ++b) {
      const RowsAhead::Batch& batch = rows.next();
      for (const RowsAhead::Row& row : batch.rows()) {
        listed.positions.push_back(row.position);
        listed.text += row.text;
      }
      listed.listed += batch.totals().listed;
      for (std::int64_t m : batch.totals().messages_by_net) listed.messages += m;
    }
    return listed;
  }

  kesto::testing::TempDir dir_;
  ConfigRecord config_ = ConfigRecord::defaults();
  NetNames names_{{NetNameRecord::from(" Local  "), NetNameRecord::from("FidoNet ")}};
  MenuLayout layout_{config_, 40, 30, names_};
  std::vector<ConfRecord> records_;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint32_t> order_;
};

TEST_F(RowsAheadHelpers, EveryNumberOfHelpersListsTheRowsOfTheOrderAsOneThreadDoes) {
  auto file = TextWriter::replace(dir_.path() / "ONE", SuiteInputs{});
  ASSERT_TRUE(file);
  const CnfnWriter writer(*file, layout_);
  Listed expected;
  std::vector<char> row(kRowRoom);
  for (std::uint32_t position = 1; position < order_.size(); ++position) {
    const ConfRecord& r = records_[order_[position] - 1];
    if (!writer.lists(r)) continue;
    expected.positions.push_back(position);
    expected.text.append(row.data(), writer.format_row(row.data(), r, order_[position] - 1));
  }
  ASSERT_LT(expected.positions.size(), records_.size() - 100);  // some are not listed
  for (const unsigned helpers : {0u, 1u, 3u, 7u}) {
    SCOPED_TRACE(helpers);
    const Listed listed = list(helpers);
    EXPECT_EQ(listed.positions, expected.positions);
    EXPECT_EQ(listed.text, expected.text);
    EXPECT_EQ(listed.listed, static_cast<std::int64_t>(expected.positions.size()));
  }
  EXPECT_EQ(list(3).messages, list(0).messages);
}

// A listing that ends early (a write failed) stops the helpers, wherever
// they wait.
TEST_F(RowsAheadHelpers, ALaterBatchNotTakenStopsTheHelpers) {
  for (const std::uint32_t taken : {0u, 1u, 4u}) EXPECT_EQ(list(3, taken).listed > 0, taken > 0);
}

}  // namespace
}  // namespace kesto::report::testing
