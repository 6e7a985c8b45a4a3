// KESTO.DAT as the review walks it: every record read across the read-ahead
// blocks, changed records held back and written in runs, and a failed write
// that leaves the records as they were.
#include "merge/conference_records.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/merge/kestodm_run.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace kesto::merge {
namespace {

using testing::conf_bytes;
using testing::TempDir;
using testing::with_desc;

// Each test gets its own folder with a fresh KESTO.DAT of `count` named records, 126 bytes each,
// and compares the file with `original`, which stays as first written.
class ConferenceRecordsTest : public ::testing::Test {
 protected:
  explicit ConferenceRecordsTest(int count = 1100) {
    for (int n = 1; n <= count; ++n) original += conf_bytes("CONF " + std::to_string(n));
    dir.write("KESTO.DAT", original);
  }
  ConferenceRecords open() {
    auto records = ConferenceRecords::open(dir.path() / "KESTO.DAT");
    EXPECT_TRUE(records.ok());
    return std::move(*records);
  }
  // Reads records 1..n and gives the desc `desc` to those in `changed`.
  static void take(ConferenceRecords& records, std::uint32_t n, std::initializer_list<std::uint32_t> changed) {
    // Records are read in order whether changed or not, and a changed one is written straight
    // after its read. The ASSERT macros need a void function and leave only this helper, not the
    // test that called it.
    for (std::uint32_t r = 1; r <= n; ++r) {
      auto record = records.read(r);
      ASSERT_TRUE(record.ok()) << r;
      for (std::uint32_t c : changed) {
        if (c != r) continue;
        record->ConfDesc.set("taken " + std::to_string(r));
        ASSERT_TRUE(records.write(r, *record).ok()) << r;
      }
    }
  }
  // Reads the file itself, so changes still held in memory don't show. Numbers start at 1: record
  // 3 begins at byte 252.
  std::string record_on_disk(std::uint32_t n) const { return dir.read("KESTO.DAT").substr((n - 1) * 126, 126); }
  std::string taken(std::uint32_t n) const {
    return with_desc(original.substr((n - 1) * 126, 126), "taken " + std::to_string(n));
  }

  TempDir dir;
  std::string original;
};

TEST_F(ConferenceRecordsTest, ReadsEveryRecordAcrossTheBlocks) {
  // The 7 extra bytes are less than a record, so the count stays 1100 and reading 1101 fails.
  dir.write("KESTO.DAT", original + "partial");
  ConferenceRecords records = open();
  ASSERT_EQ(records.count(), 1100u);
  for (std::uint32_t r = 1; r <= 1100; ++r) {
    auto record = records.read(r);
    ASSERT_TRUE(record.ok()) << r;
    ASSERT_EQ(record->ConfName.trimmed(), "CONF " + std::to_string(r));
  }
  EXPECT_FALSE(records.read(1101).ok());
}

TEST_F(ConferenceRecordsTest, ChangedRecordsAreHeldUntilFlushOrAGap) {
  ConferenceRecords records = open();
  take(records, 4, {3, 4});
  EXPECT_EQ(dir.read("KESTO.DAT"), original);
  for (std::uint32_t r = 5; r <= 6; ++r) ASSERT_TRUE(records.read(r).ok());
  // A record already read can be read again before it is written.
  auto sixth = records.read(6);
  sixth->ConfDesc.set("taken 6");
  ASSERT_TRUE(records.write(6, *sixth).ok());
  // The gap at 5 sent 3 and 4 out; 6 is held.
  EXPECT_EQ(record_on_disk(3), taken(3));
  EXPECT_EQ(record_on_disk(4), taken(4));
  EXPECT_EQ(record_on_disk(6), original.substr(5 * 126, 126));
  ASSERT_TRUE(records.flush().ok());
  EXPECT_EQ(record_on_disk(6), taken(6));
  // Record 5 was read but not changed, so the runs on either side must leave its bytes alone.
  EXPECT_EQ(record_on_disk(5), original.substr(4 * 126, 126));
}

TEST_F(ConferenceRecordsTest, RunsAcrossBlocksAllReachTheFileOnClose) {
  ConferenceRecords records = open();
  // A lone first record, a run of four and the very last record; close() must write what is still
  // held at the end.
  take(records, 1100, {1, 511, 512, 513, 514, 1100});
  ASSERT_TRUE(records.close().ok());
  std::string expected = original;
  for (std::uint32_t r : {1u, 511u, 512u, 513u, 514u, 1100u}) expected.replace((r - 1) * 126, 126, taken(r));
  EXPECT_EQ(dir.read("KESTO.DAT"), expected);
}

TEST_F(ConferenceRecordsTest, FailedWritePutsBackWhatTheRecordsHeld) {
  ConferenceRecords records = open();
  take(records, 4, {1, 2, 3, 4});
  Status flushed;
  {
    // Room for two records and a part of the third.
    testing::FileSizeLimit full(2 * 126 + 50);
    // The limit is 302 bytes, so the write stops 50 bytes into record 3. The old bytes go back
    // while the limit still holds, which works because they lie below it.
    flushed = records.flush();
  }
  ASSERT_FALSE(flushed.ok());
  EXPECT_EQ(flushed.error().number, kDiskFull);
  EXPECT_EQ(dir.read("KESTO.DAT"), original);
}

}  // namespace
}  // namespace kesto::merge
