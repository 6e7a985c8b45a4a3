/*
 * Tests record files: fixed-length records numbered from 1, opened in modes that differ in whether
 * they create, may write or hold a share. Most tests write raw bytes to DATA in a temporary
 * folder, act through a RecordFile, close it and compare the raw bytes again. Reading is lenient
 * at the end of the file, where missing bytes come back as zeros, while writing is strict about
 * lengths and must leave the old contents when it fails part way. The rest covers links, pipes and
 * renames, where a name and the open file can part ways.
 */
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
  // The default mode creates DATA when it is missing, so a test that needs given contents has to
  // write them before calling this.
  RecordFile open(std::size_t record_length, FileAccess access = FileAccess::kReadWrite) {
    auto file = RecordFile::open("DATA", record_length, access);
    EXPECT_TRUE(file.ok()) << file.error().number;
    return std::move(file).value();
  }
  kesto::testing::TempDir dir_;
};

// Record n starts at byte (n - 1) * 4. Of the 10 bytes, record 3 finds only "ij" at byte 8 and is
// filled up with zeros; record 1000 would start at byte 3996 and is zeros throughout. Neither is
// an error.
TEST_F(RecordFileTest, ReadsRecordsPaddingThePartialOneAndZerosPastTheEnd) {
  dir_.write("DATA", "abcdefghij");
  RecordFile file = open(4, FileAccess::kReadShared);
  // One buffer serves all the cases, so record 4 must be actively cleared: it still holds "ij"
  // from the read before.
  Bytes record(4);
  struct Case {
    std::uint32_t n;
    Bytes expected;
  };
  for (const Case& c : {Case{1, bytes("abcd")}, Case{2, bytes("efgh")}, Case{3, Bytes{'i', 'j', 0, 0}},
                        Case{4, Bytes(4, 0)}, Case{1000, Bytes(4, 0)}}) {
    ASSERT_TRUE(file.read(c.n, record)) << c.n;
    EXPECT_EQ(record, c.expected) << "record " << c.n;
  }
  EXPECT_EQ(*file.length(), 10u);
  // Only whole records count: 10 / 4 gives 2, although record 3 can be read.
  EXPECT_EQ(*file.record_count(), 2u);
}

TEST_F(RecordFileTest, ARunOfRecordsReadsAsTheRecordsOneByOne) {
  dir_.write("DATA", "abcdefghij");
  RecordFile file = open(4, FileAccess::kReadShared);
  Bytes run(12);
  // The length of the buffer sets how many records are read: 12 bytes from record 2 cover file
  // bytes 4 to 15, of which the last six lie past the end.
  ASSERT_TRUE(file.read_run(2, run));
  EXPECT_EQ(run, (Bytes{'e', 'f', 'g', 'h', 'i', 'j', 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(file.read_run(1, std::span(run).first(8)));
  EXPECT_EQ(Bytes(run.begin(), run.begin() + 8), bytes("abcdefgh"));
  // Six bytes are not a whole number of 4-byte records, so the call is refused rather than
  // rounded.
  EXPECT_EQ(file.read_run(1, std::span(run).first(6)).error().number, kIllegalArgument);
  EXPECT_EQ(file.read_run(0, run).error().number, kIllegalArgument);
}

TEST_F(RecordFileTest, WritesInPlaceAndAppends) {
  dir_.write("DATA", "aaaabbbb");
  RecordFile file = open(4);
  ASSERT_TRUE(file.write(2, bytes("BBBB")));
  // Record 3 would start at byte 8, exactly the end of the file, so this write appends.
  ASSERT_TRUE(file.write(3, bytes("cccc")));
  ASSERT_TRUE(file.close());
  EXPECT_EQ(dir_.read("DATA"), "aaaaBBBBcccc");
}

TEST_F(RecordFileTest, ReadWriteCreatesAMissingFileEmpty) {
  RecordFile file = open(126);
  EXPECT_EQ(*file.record_count(), 0u);
  EXPECT_TRUE(std::filesystem::exists("DATA"));
}

TEST_F(RecordFileTest, SharedReadOfAMissingFileIsFileNotFound) {
  auto file = RecordFile::open("DATA", 4, FileAccess::kReadShared);
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().number, kFileNotFound);
}

// A scratch file under a fixed name starts empty, whatever was left or
// planted under that name, and is never made through a link.
TEST_F(RecordFileTest, FreshScratchFileReplacesALeftoverAndNeverFollowsALink) {
  dir_.write("DATA", std::string(40, 'L'));
  // The 40 bytes left under the name must be gone at once on opening, before anything is written.
  RecordFile left = open(4, FileAccess::kCreateFresh);
  EXPECT_EQ(*left.length(), 0u);
  ASSERT_TRUE(left.close());

  kesto::testing::TempDir outside;  // becomes the current folder; go back
  const auto target = outside.path() / "planted";
  std::filesystem::current_path(dir_.path());
  // A link cannot be created under a name in use, so the scratch file has to go first.
  std::filesystem::remove("DATA");
  std::filesystem::create_symlink(target, "DATA");
  RecordFile planted = open(4, FileAccess::kCreateFresh);
  // Had the open followed the link, these bytes would have made the target outside the folder.
  ASSERT_TRUE(planted.write(1, bytes("abcd")));
  ASSERT_TRUE(planted.close());
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::is_symlink("DATA"));
  EXPECT_EQ(dir_.read("DATA"), "abcd");
}

TEST_F(RecordFileTest, ErrorsNameTheFileAndTheOperation) {
  // The last argument is the name to report in errors instead of the path opened. Without it the
  // path itself is reported, as with DATA below.
  auto missing = RecordFile::open("absent", 4, FileAccess::kReadShared, "C:\\PCB\\BLT.LST");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().operation, FileOperation::kOpen);
  EXPECT_EQ(missing.error().file, "C:\\PCB\\BLT.LST");
  dir_.write("DATA", "abcd");
  RecordFile read_only = open(4, FileAccess::kReadShared);
  Status written = read_only.write(1, bytes("wxyz"));
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().operation, FileOperation::kWrite);
  EXPECT_EQ(written.error().file, "DATA");
}

TEST_F(RecordFileTest, RefusesBadCallsWithoutTouchingTheFile) {
  dir_.write("DATA", "abcd");
  RecordFile shared = open(4, FileAccess::kReadShared);
  EXPECT_EQ(shared.write(1, bytes("wxyz")).error().number, kPathFileAccessError);
  // The kReadShared file is still open here and does not stand in the way of a read/write open; a
  // kReadBriefly one would.
  RecordFile file = open(4);
  EXPECT_EQ(file.write(0, bytes("wxyz")).error().number, kIllegalArgument);
  EXPECT_EQ(file.write(1, bytes("toolong")).error().number, kIllegalArgument);
  Bytes record(4);
  EXPECT_EQ(file.read(0, record).error().number, kIllegalArgument);
  ASSERT_TRUE(file.close());
  // Record and buffer are valid this time, so the error comes from the closed file alone.
  EXPECT_EQ(file.read(1, record).error().number, kBadFileNumber);
  EXPECT_EQ(dir_.read("DATA"), "abcd");
}

// On Linux this device opens normally and fails writes with ENOSPC, which tests a full disk
// without filling one.
TEST(RecordFileDiskFull, WriteReportsDiskFull) {
  auto file = RecordFile::open("/dev/full", 4, FileAccess::kReadWrite);
  ASSERT_TRUE(file.ok());
  Status status = file->write(1, bytes("abcd"));
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().number, kDiskFull);
}

// The last argument gives the bytes the file now holds at that record: four for a whole record,
// two for the partial one at the end, none when appending. Five cannot fit a record of 4 and are
// refused.
TEST_F(RecordFileTest, WriteOverTheBytesHeldWritesInPlaceAndAppends) {
  dir_.write("DATA", "aaaabb");
  RecordFile file = open(4);
  ASSERT_TRUE(file.write_over(1, bytes("AAAA"), bytes("aaaa")));
  ASSERT_TRUE(file.write_over(2, bytes("BBBB"), bytes("bb")));
  ASSERT_TRUE(file.write_over(3, bytes("cccc"), {}));
  EXPECT_EQ(file.write_over(4, bytes("dddd"), bytes("ddddd")).error().number, kIllegalArgument);
  ASSERT_TRUE(file.close());
  EXPECT_EQ(dir_.read("DATA"), "AAAABBBBcccc");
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
        // Two bytes of room past the old end let the write start and then fail. Appending at byte
        // 16 gets 2 of its 8 bytes in. Record 2 of the 12-byte file starts at byte 8, so 6 bytes
        // fit: four overwrite "bbbb" and two lengthen the file. Undoing that takes both restoring
        // the old bytes and cutting the file back to 12. The limit is confined to this block so
        // that it does not affect the checks.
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
  // The length is taken during the open, so unlike length() it comes as a plain value with no
  // error to handle.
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

// The open file stays the old one after the rename, while file_identity looks up whatever now has
// the name. Comparing the two shows a holder that its file has been replaced.
TEST_F(RecordFileTest, IdentityTellsAFileRenamedOverTheNameFromTheOpenOne) {
  dir_.write("DATA", "aaaa");
  RecordFile file = open(4);
  ASSERT_TRUE(file.identity());
  EXPECT_EQ(*file.identity(), *file_identity("DATA"));
  // Both files exist side by side before the rename, so the new one cannot have been given the
  // identity of the old.
  dir_.write("NEW", "bbbb");
  ASSERT_TRUE(rename_file("NEW", "DATA"));
  EXPECT_NE(*file.identity(), *file_identity("DATA"));
  EXPECT_EQ(file_identity("MISSING").error().number, kFileNotFound);
}

}  // namespace
}  // namespace kesto
