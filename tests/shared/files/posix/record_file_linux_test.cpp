// Record files on what only Linux has here: links, FIFOs, /dev/full and a
// file-size limit.
#include "shared/files/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

class RecordFileTest : public ::testing::Test {
 protected:
  RecordFile open(std::size_t record_length, FileAccess access = FileAccess::kReadWrite) {
    auto file = RecordFile::open("DATA", record_length, access);
    EXPECT_TRUE(file.ok()) << file.error().number;
    return std::move(file).value();
  }
  kesto::testing::TempDir dir_;
};
// A scratch file under a fixed name starts empty, whatever was left or
// planted under that name, and is never made through a link.
TEST_F(RecordFileTest, FreshScratchFileReplacesALeftoverAndNeverFollowsALink) {
  dir_.write("DATA", std::string(40, 'L'));
  RecordFile left = open(4, FileAccess::kCreateFresh);
  EXPECT_EQ(*left.length(), 0u);
  ASSERT_TRUE(left.close());

  kesto::testing::TempDir outside;  // becomes the current folder; go back
  const auto target = outside.path() / "planted";
  std::filesystem::current_path(dir_.path());
  std::filesystem::remove("DATA");
  std::filesystem::create_symlink(target, "DATA");
  RecordFile planted = open(4, FileAccess::kCreateFresh);
  ASSERT_TRUE(planted.write(1, bytes("abcd")));
  ASSERT_TRUE(planted.close());
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::is_symlink("DATA"));
  EXPECT_EQ(dir_.read("DATA"), "abcd");
}

TEST(RecordFileDiskFull, WriteReportsDiskFull) {
  auto file = RecordFile::open("/dev/full", 4, FileAccess::kReadWrite);
  ASSERT_TRUE(file.ok());
  Status status = file->write(1, bytes("abcd"));
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().number, kDiskFull);
}

// write reads the place back first; write_over is told what it holds.
TEST_F(RecordFileTest, PartlyWrittenRecordsLeaveTheFileAsItWas) {
  struct Case {
    const char* name;
    std::string before;
    std::uint32_t n;
    std::string held;
  };
  for (const Case& c :
       {Case{"Append", "aaaaaaaabbbbbbbb", 3, ""}, Case{"OverPartialLastRecord", "aaaaaaaabbbb", 2, "bbbb"}}) {
    for (bool told : {false, true}) {
      dir_.write("DATA", c.before);
      RecordFile file = open(8);
      Status status;
      {
        testing::FileSizeLimit limit(c.before.size() + 2);
        status = told ? file.write_over(c.n, bytes("XXXXXXXX"), bytes(c.held)) : file.write(c.n, bytes("XXXXXXXX"));
      }
      ASSERT_FALSE(status.ok()) << c.name << told;
      EXPECT_EQ(status.error().number, kDiskFull) << c.name << told;
      ASSERT_TRUE(file.close());
      EXPECT_EQ(dir_.read("DATA"), c.before) << c.name << told;
    }
  }
}

TEST_F(RecordFileTest, ABriefReadOpensOnlyARegularFileAndGivesItsLength) {
  dir_.write("DATA", "abcdefghij");
  RecordFile file = open(4, FileAccess::kReadBriefly);
  EXPECT_EQ(file.length_at_open(), 10u);
  EXPECT_EQ(file.write(1, bytes("abcd")).error().number, kPathFileAccessError);
  ASSERT_TRUE(file.close());
  std::filesystem::create_directory("FOLDER");
  ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
  // A pipe without a writer would hold up an open that waits for one.
  for (const char* name : {"FOLDER", "PIPE"}) {
    auto other = RecordFile::open(name, 4, FileAccess::kReadBriefly);
    ASSERT_FALSE(other.ok()) << name;
    EXPECT_EQ(other.error().number, kPathFileAccessError) << name;
  }
  EXPECT_EQ(RecordFile::open("NONE", 4, FileAccess::kReadBriefly).error().number, kFileNotFound);
}

}  // namespace
}  // namespace kesto
