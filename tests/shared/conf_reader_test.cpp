// Records read through a ConfReader are the records ConfFile reads one by one,
// in file order and in any other, whatever it holds at a time.
#include "shared/conf_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

class ConfReaderTest : public ::testing::Test {
 protected:
  // `count` records and `tail` bytes of one more.
  ConfFile file_of(std::uint32_t count, std::size_t tail) {
    std::string bytes;
    for (std::uint32_t n = 1; n <= count; ++n) {
      ConfRecord r;
      r.ConfName.set("Conf " + std::to_string(n));
      r.MsgCount = static_cast<std::int16_t>(n);
      auto encoded = r.encode();
      bytes.append(encoded.begin(), encoded.end());
    }
    bytes.append(tail, 'T');
    dir_.write("KESTO.DAT", bytes);
    return std::move(ConfFile::open("KESTO.DAT").value());
  }
  kesto::testing::TempDir dir_;
};

TEST_F(ConfReaderTest, ReadsEachRecordAsConfFileDoes) {
  ConfFile file = file_of(1000, 60);
  ConfFile alone = std::move(ConfFile::open("KESTO.DAT").value());
  std::vector<std::uint32_t> in_order(1002), shuffled;
  for (std::uint32_t n = 1; n <= 1002; ++n) in_order[n - 1] = n;  // the partial record and one past the end
  shuffled = in_order;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(1));
  struct Pass {
    const std::vector<std::uint32_t>& order;
    std::uint32_t held;
  };
  for (Pass pass : {Pass{in_order, 7}, Pass{in_order, 1000}, Pass{shuffled, 7}, Pass{shuffled, 1000}}) {
    ConfReader reader(file, 1000, pass.held);
    for (std::uint32_t n : pass.order) {
      if (pass.held == 1000 && n <= 1000 && n % 3 == 0) reader.prefetch(n);
      ASSERT_EQ(reader.read(n).value(), alone.read(n).value()) << "record " << n << ", " << pass.held << " held";
    }
  }
}

TEST_F(ConfReaderTest, HoldsAllOfASortedListingOnlyWhenItFits) {
  EXPECT_EQ(ConfReader::records_to_hold(65535, true), 65535u);
  EXPECT_EQ(ConfReader::records_to_hold(65535, false), ConfReader::kRunRecords);
  const auto too_many = static_cast<std::uint32_t>(ConfReader::kMostBytesHeld / ConfRecord::kSize + 1);
  EXPECT_EQ(ConfReader::records_to_hold(too_many, true), ConfReader::kRunRecords);
}

}  // namespace
}  // namespace kesto
