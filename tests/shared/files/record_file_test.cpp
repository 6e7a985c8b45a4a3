/*
 * Checks RecordFile against real files in a temporary folder: reads by record number, runs of
 * records, writes, refused calls, the contents of errors and the identity of a file. Most tests
 * put known bytes in DATA through dir_, open that name with the fixture's open(), act on it and
 * compare what comes back. The names are relative, so the tests rely on dir_ making its folder the
 * current one. Where a test looks at the bytes on disk at its end, it closes the RecordFile first.
 */
#include "shared/files/record_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace kesto {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A literal becomes a string_view up to its first NUL, so expected bytes with zeros in them are
// spelled out as Bytes{...} or Bytes(4, 0) instead.
Bytes bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

class RecordFileTest : public ::testing::Test {
 protected:
  // The default access creates DATA when it is missing, so a test that needs a file there writes
  // it first. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
  // that returns a value.
  RecordFile open(std::size_t record_length, FileAccess access = FileAccess::kReadWrite) {
    auto file = RecordFile::open("DATA", record_length, access);
    EXPECT_TRUE(file.ok()) << file.error().number;
    return std::move(file).value();
  }
  kesto::testing::TempDir dir_;
};

TEST_F(RecordFileTest, ReadsRecordsPaddingThePartialOneAndZerosPastTheEnd) {
  dir_.write("DATA", "abcdefghij");
  RecordFile file = open(4, FileAccess::kReadShared);
  Bytes record(4);
  struct Case {
    std::uint32_t n;
    Bytes expected;
  };
  // Ten bytes in records of four: record 3 starts at offset 8 and finds two bytes, record 4 starts
  // at 12, past the end. The buffer is shared by all cases, so bytes that a read failed to clear
  // would show: record 3 would end in "gh" from record 2.
  for (const Case& c : {Case{1, bytes("abcd")}, Case{2, bytes("efgh")}, Case{3, Bytes{'i', 'j', 0, 0}},
                        Case{4, Bytes(4, 0)}, Case{1000, Bytes(4, 0)}}) {
    ASSERT_TRUE(file.read(c.n, record)) << c.n;
    EXPECT_EQ(record, c.expected) << "record " << c.n;
  }
  EXPECT_EQ(*file.length(), 10u);
  // The partial record is readable but not counted: 10 / 4 gives 2.
  EXPECT_EQ(*file.record_count(), 2u);
}

TEST_F(RecordFileTest, ARunOfRecordsReadsAsTheRecordsOneByOne) {
  dir_.write("DATA", "abcdefghij");
  RecordFile file = open(4, FileAccess::kReadShared);
  Bytes run(12);
  // The size of the buffer sets how many records are read: 12 bytes are three records, from offset
  // 4 to 15. The file ends after offset 9, so six bytes are followed by six zeros.
  ASSERT_TRUE(file.read_run(2, run));
  EXPECT_EQ(run, (Bytes{'e', 'f', 'g', 'h', 'i', 'j', 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(file.read_run(1, std::span(run).first(8)));
  EXPECT_EQ(Bytes(run.begin(), run.begin() + 8), bytes("abcdefgh"));
  // Six bytes are not a whole number of 4-byte records, and on the next line record 0 is refused
  // because records count from 1.
  EXPECT_EQ(file.read_run(1, std::span(run).first(6)).error().number, kIllegalArgument);
  EXPECT_EQ(file.read_run(0, run).error().number, kIllegalArgument);
}

TEST_F(RecordFileTest, WritesInPlaceAndAppends) {
  dir_.write("DATA", "aaaabbbb");
  RecordFile file = open(4);
  ASSERT_TRUE(file.write(2, bytes("BBBB")));
  // Record 3 starts at offset 8, just where the eight-byte file ends, so this write makes the file
  // longer.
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

TEST_F(RecordFileTest, ErrorsNameTheFileAndTheOperation) {
  // The fourth argument is the name that errors carry in place of the path opened: "absent" is
  // looked for, the DOS path is reported.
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
  // The shared handle stays open while the next line opens DATA for writing, so a shared reader
  // must not shut out a writer in the same process.
  EXPECT_EQ(shared.write(1, bytes("wxyz")).error().number, kPathFileAccessError);
  RecordFile file = open(4);
  EXPECT_EQ(file.write(0, bytes("wxyz")).error().number, kIllegalArgument);
  EXPECT_EQ(file.write(1, bytes("toolong")).error().number, kIllegalArgument);
  Bytes record(4);
  EXPECT_EQ(file.read(0, record).error().number, kIllegalArgument);
  ASSERT_TRUE(file.close());
  EXPECT_EQ(file.read(1, record).error().number, kBadFileNumber);
  EXPECT_EQ(dir_.read("DATA"), "abcd");
}

TEST_F(RecordFileTest, WriteOverTheBytesHeldWritesInPlaceAndAppends) {
  dir_.write("DATA", "aaaabb");
  RecordFile file = open(4);
  ASSERT_TRUE(file.write_over(1, bytes("AAAA"), bytes("aaaa")));
  // The third argument is what the file holds at that record now: all four bytes for record 1, the
  // two bytes of a partial last record here, nothing for record 3 past the end. Five held bytes
  // cannot fit a 4-byte record, so the last call is refused.
  ASSERT_TRUE(file.write_over(2, bytes("BBBB"), bytes("bb")));
  ASSERT_TRUE(file.write_over(3, bytes("cccc"), {}));
  EXPECT_EQ(file.write_over(4, bytes("dddd"), bytes("ddddd")).error().number, kIllegalArgument);
  ASSERT_TRUE(file.close());
  EXPECT_EQ(dir_.read("DATA"), "AAAABBBBcccc");
}

TEST_F(RecordFileTest, IdentityTellsAFileRenamedOverTheNameFromTheOpenOne) {
  dir_.write("DATA", "aaaa");
  RecordFile file = open(4);
  ASSERT_TRUE(file.identity());
  // One identity comes from the open file, the other from looking up the name. They agree until
  // the rename gives the name to another file; the open one still refers to the old file.
  EXPECT_EQ(*file.identity(), *file_identity("DATA"));
  dir_.write("NEW", "bbbb");
  KESTO_SKIP_UNDER_WINE("refuses a rename over a file held open (access denied), even one opened sharing deletion");
  ASSERT_TRUE(rename_file("NEW", "DATA"));
  EXPECT_NE(*file.identity(), *file_identity("DATA"));
  EXPECT_EQ(file_identity("MISSING").error().number, kFileNotFound);
}

}  // namespace
}  // namespace kesto
