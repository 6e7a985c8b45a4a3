/*
 * Checks how a list of names travels between memory and a file of 8-byte records that have no
 * separators. Entry 0 is a label given by the caller and does not go to the file, so entry k
 * belongs to record k, at byte (k - 1) * 8. The fixed read yields 25 entries for long and short
 * files alike, while the full read yields the label and as many entries as there are whole
 * records. Writing replaces the first 24 records and keeps whatever follows them.
 */
#include "shared/net_names.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

// Exactly 8 characters with its blanks, so it fills an entry and compares equal without padding or
// cutting.
constexpr std::string_view kLabel = " LOCAL  ";

// Record k of a test file: "NET" and k, blank-padded to 8.
std::string record(int k) {
  std::string s = "NET" + std::to_string(k);
  s.resize(8, ' ');
  return s;
}

// Both ends are included: records(1, 30) is 30 records, or 240 bytes.
std::string records(int from, int to) {
  std::string s;
  for (int k = from; k <= to; ++k) s += record(k);
  return s;
}

class NetNamesTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  // Relative, so the functions under test resolve it against the current directory, which has to
  // be the folder of dir_.
  std::filesystem::path path_ = "KESTO.NET";
};

TEST_F(NetNamesTest, BlankNamesWriteThe192ByteFile) {
  NetNames names = blank_net_names(kLabel);
  ASSERT_EQ(names.entries.size(), 25u);
  EXPECT_EQ(names.entries[0].str(), kLabel);
  names.entries[1].set("FidoNet");
  // Fourteen characters, of which an entry keeps the first eight, "LastNetw".
  names.entries[24].set("LastNetworkCut");
  ASSERT_TRUE(write_net_names(path_, names, SuiteInputs{}).ok());
  std::string file = dir_.read(path_);
  ASSERT_EQ(file.size(), 192u);
  EXPECT_EQ(file.substr(0, 8), "FidoNet ");
  // Records 2 to 23 were left blank: 22 records of 8 bytes make 176, and record 24 starts at 23 *
  // 8 = 184.
  EXPECT_EQ(file.substr(8, 176), std::string(176, ' '));
  EXPECT_EQ(file.substr(184, 8), "LastNetw");
}

TEST_F(NetNamesTest, FixedReadTakesRecords1To24) {
  dir_.write(path_, records(1, 30));
  auto names = read_net_names_fixed(path_, kLabel);
  ASSERT_TRUE(names.ok());
  ASSERT_EQ(names->entries.size(), 25u);
  EXPECT_EQ(names->entries[0].str(), kLabel);
  EXPECT_EQ(names->entries[1].str(), record(1));
  EXPECT_EQ(names->entries[24].str(), record(24));
}

TEST_F(NetNamesTest, FixedReadOfAShortFileGivesBlanksForMissingRecords) {
  dir_.write(path_, records(1, 2) + "ABC");  // two records and part of a third
  auto names = read_net_names_fixed(path_, kLabel);
  ASSERT_TRUE(names.ok());
  ASSERT_EQ(names->entries.size(), 25u);
  EXPECT_EQ(names->entries[2].str(), record(2));
  // The fixed read keeps an incomplete record and pads it with blanks, whereas the full read drops
  // one.
  EXPECT_EQ(names->entries[3].str(), "ABC     ");
  for (int k = 4; k <= 24; ++k) EXPECT_EQ(names->entries[k].str(), std::string(8, ' ')) << k;
}

TEST_F(NetNamesTest, ReadAllTakesEveryWholeRecord) {
  dir_.write(path_, records(1, 30) + "PART");
  auto names = read_net_names_all(path_, " Local  ");
  ASSERT_TRUE(names.ok());
  // The label and 30 whole records make 31; the four bytes of "PART" are too few for another.
  ASSERT_EQ(names->entries.size(), 31u);
  EXPECT_EQ(names->entries[0].str(), " Local  ");
  EXPECT_EQ(names->entries[30].str(), record(30));
}

TEST_F(NetNamesTest, ReadAllOfAnEmptyFileHoldsOnlyTheLabel) {
  dir_.write(path_, "");
  auto names = read_net_names_all(path_, " Local  ");
  ASSERT_TRUE(names.ok());
  ASSERT_EQ(names->entries.size(), 1u);
  EXPECT_EQ(names->find(0)->str(), " Local  ");
  // An index outside the entries, negative ones included, gives a null pointer, so a caller must
  // test the result before using it.
  EXPECT_EQ(names->find(1), nullptr);
  EXPECT_EQ(names->find(-1), nullptr);
}

TEST_F(NetNamesTest, MissingFileIsAnErrorAndStaysMissing) {
  auto fixed = read_net_names_fixed(path_, kLabel);
  ASSERT_FALSE(fixed.ok());
  EXPECT_EQ(fixed.error().number, kFileNotFound);
  EXPECT_FALSE(read_net_names_all(path_, kLabel).ok());
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / path_));
}

TEST_F(NetNamesTest, WriteKeepsRecordsAfter24) {
  dir_.write(path_, records(1, 30) + "TAIL");
  auto names = read_net_names_fixed(path_, kLabel);
  ASSERT_TRUE(names.ok());
  // Entry 5 is bytes 32 to 39 of the file, the only ones that may differ afterwards.
  names->entries[5].set("CHANGED");
  ASSERT_TRUE(write_net_names(path_, *names, SuiteInputs{}).ok());
  std::string expected = records(1, 4) + "CHANGED " + records(6, 30) + "TAIL";
  EXPECT_EQ(dir_.read(path_), expected);
}

TEST_F(NetNamesTest, EveryByteValueRoundTrips) {
  // 24 names hold 192 bytes: a second pass starting at 192 covers the rest.
  for (int first : {0, 192}) {
    NetNames names = blank_net_names(kLabel);
    // Byte i goes to entry 1 + i / 8 at position i % 8, so i = 191 lands in the last byte of entry
    // 24. The second pass writes 192 to 255 and then wraps to 0 to 127.
    for (int i = 0; i < 192; ++i)
      names.entries[static_cast<std::size_t>(1 + i / 8)].bytes[static_cast<std::size_t>(i % 8)] =
          static_cast<std::uint8_t>((first + i) % 256);
    ASSERT_TRUE(write_net_names(path_, names, SuiteInputs{}).ok());
    auto back = read_net_names_fixed(path_, kLabel);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->entries, names.entries) << first;
  }
}

TEST_F(NetNamesTest, WriteIntoAFolderFailsAndLeavesItAlone) {
  // A folder under the file's name makes the write fail, and it must not be replaced by a file.
  std::filesystem::create_directory(dir_.path() / path_);
  EXPECT_FALSE(write_net_names(path_, blank_net_names(kLabel), SuiteInputs{}).ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / path_));
}

}  // namespace
}  // namespace kesto
