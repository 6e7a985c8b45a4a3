// The listing order leaves exactly the order of the Shell sort on the string
// keys, equal keys included, in both sort kinds.
#include "report/listing_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "shared/console/scripted_console.h"
#include "tests/support/frame_backend.h"

namespace kesto::report {
namespace {

// The order as the sort on whole string keys leaves it: gap halved each pass,
// the record number shown before every comparison, a swap only when the
// lower entry's key is greater.
std::vector<std::uint32_t> order_on_string_keys(SortKind kind, const std::vector<ConfRecord>& records,
                                                std::vector<std::uint32_t>& shown) {
  struct Entry {
    std::string key;
    std::uint32_t record;
  };
  std::vector<Entry> table(records.size() + 1);
  for (std::uint32_t r = 1; r <= records.size(); ++r) {
    const ConfRecord& c = records[r - 1];
    std::string key;
    if (kind == SortKind::kByNetwork) {
      const int value = c.NetId + 100;
      const std::string number = (value < 0 ? "" : " ") + std::to_string(value);
      key = number.substr(number.size() - 2);
    }
    for (std::uint8_t b : c.ConfName.bytes) key += static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
    table[r] = {key + " ", r};
  }
  const auto count = static_cast<std::int64_t>(records.size());
  for (std::int64_t gap = count / 2; gap > 0; gap /= 2)
    for (std::int64_t i = gap; i <= count - 1; ++i)
      for (std::int64_t j = i - gap + 1; j >= 1; j -= gap) {
        auto& low = table[static_cast<std::size_t>(j)];
        auto& high = table[static_cast<std::size_t>(j + gap)];
        shown.push_back(low.record);
        // std::string compares its bytes as unsigned values.
        if (low.key.compare(high.key) <= 0) break;
        std::swap(low, high);
      }
  std::vector<std::uint32_t> order(table.size());
  for (std::size_t i = 1; i < table.size(); ++i) order[i] = table[i].record;
  return order;
}

SortFieldsSource read_from(const std::vector<ConfRecord>& records) {
  return [&records](std::uint32_t first, std::span<ConfSortFields> into) -> Status {
    for (std::size_t i = 0; i < into.size(); ++i) into[i] = records[first - 1 + i].sort_fields();
    return {};
  };
}

ConfRecord named(std::string_view name, std::int16_t net) {
  ConfRecord r;
  r.ConfName.set(name);
  r.NetId = net;
  return r;
}

// Names from a small pool, each letter in a random case, so that many keys
// are equal.
std::vector<ConfRecord> equal_names_in_mixed_case(std::size_t n) {
  const char* pool[] = {"alpha", "Beta", "gamma ray", "delta", "EPSILON", "zeta", "a", "zz", "Alpha1"};
  std::mt19937 random(7);
  std::vector<ConfRecord> out;
  for (std::size_t i = 0; i < n; ++i) {
    std::string name = pool[random() % std::size(pool)];
    for (char& ch : name)
      if (random() % 2 && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    out.push_back(named(name, static_cast<std::int16_t>(random() % 4)));
  }
  return out;
}

// Bytes from 128 to 255 (0xE1 and 0xFA are a and z with the top bit set,
// 0xC1 and 0xDA what upper-casing them would wrongly make)
// beside letters, the characters either side of a-z and A-Z, and blanks.
std::vector<ConfRecord> names_over_127(std::size_t n) {
  std::mt19937 random(11);
  const std::string alphabet = "aAbB \x80\x81\x9A\xC1\xDA\xE1\xFA\xFF\x7F#z`{@[Zy";
  std::vector<ConfRecord> out;
  for (std::size_t i = 0; i < n; ++i) {
    std::string name;
    for (std::size_t k = 0, length = 1 + random() % 4; k < length; ++k) name += alphabet[random() % alphabet.size()];
    out.push_back(named(name, static_cast<std::int16_t>(random() % 3 - 1)));
  }
  out.push_back(ConfRecord{});  // a name never written: zero bytes
  return out;
}

// Every network number the editor allows, unknown ones, and numbers whose
// key is not two digits, each with a few equal names.
std::vector<ConfRecord> every_network_key() {
  std::vector<std::int16_t> nets;
  for (int net = -1; net <= 24; ++net) nets.push_back(static_cast<std::int16_t>(net));
  for (int net : {-2, -95, -100, -101, -150, 25, 99, 100, 899, 900, 32767, -32768})
    nets.push_back(static_cast<std::int16_t>(net));
  std::mt19937 random(3);
  std::vector<ConfRecord> out;
  for (int copy = 0; copy < 5; ++copy)
    for (std::int16_t net : nets) out.push_back(named(copy % 2 ? "Fido" : "fido", net));
  std::shuffle(out.begin(), out.end(), random);
  return out;
}

struct Table {
  const char* name;
  std::function<std::vector<ConfRecord>()> records;
};
void PrintTo(const Table& t, std::ostream* os) { *os << t.name; }

const Table kTables[] = {
    {"Empty", [] { return std::vector<ConfRecord>{}; }},
    {"One", [] { return std::vector<ConfRecord>{named("x", 0)}; }},
    {"EqualNamesInMixedCase", [] { return equal_names_in_mixed_case(3001); }},
    {"NamesOver127", [] { return names_over_127(777); }},
    {"EveryNetworkKey", every_network_key},
};

class ListingOrder : public ::testing::TestWithParam<Table> {};

TEST_P(ListingOrder, IsTheOrderOfTheSortOnStringKeys) {
  const std::vector<ConfRecord> records = GetParam().records();
  const auto count = static_cast<std::uint32_t>(records.size());
  for (SortKind kind : {SortKind::kByName, SortKind::kByNetwork}) {
    std::vector<std::uint32_t> shown;
    const std::vector<std::uint32_t> expected = order_on_string_keys(kind, records, shown);
    ScriptedConsole console;
    auto order = build_listing_order(console, kind, count, read_from(records));
    ASSERT_TRUE(order.ok());
    EXPECT_EQ(*order, expected) << (kind == SortKind::kByName ? "by name" : "by network");
  }
}

std::string table_name(const ::testing::TestParamInfo<Table>& table) { return table.param.name; }
INSTANTIATE_TEST_SUITE_P(Tables, ListingOrder, ::testing::ValuesIn(kTables), table_name);

// With a frame due at every step, the screen shows each record number the
// sort compares, in order; the rows are blanked after the sort.
TEST(ListingOrderScreen, EachComparisonShowsItsRecordNumberWhenFramesAllowIt) {
  const std::vector<ConfRecord> records = equal_names_in_mixed_case(500);
  std::vector<std::uint32_t> compared;
  order_on_string_keys(SortKind::kByNetwork, records, compared);
  auto owned = std::make_unique<kesto::testing::FrameBackend>();
  kesto::testing::FrameBackend& frames = *owned;
  frames.due = true;
  Console console(std::move(owned));
  auto order = build_listing_order(console, SortKind::kByNetwork, 500, read_from(records));
  ASSERT_TRUE(order.ok());
  std::vector<std::uint32_t> shown;
  for (const auto& [row, text] : frames.changes)
    if (row == 20 && text.size() == 41) shown.push_back(static_cast<std::uint32_t>(std::stoul(text.substr(37))));
  EXPECT_EQ(shown, compared);
  EXPECT_EQ(frames.changes.back(), std::make_pair(20, std::string()));
  EXPECT_EQ(console.cell(20, 38).color(), (Color{14, 0}));
}

}  // namespace
}  // namespace kesto::report
