// Shrinking KESTO.DAT when CNAMES lists fewer conferences than it holds.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/update/pcboard_tree.h"

namespace kesto::testing {
namespace {

// Every test here puts an old KESTO.DAT beside a shorter CNAMES and runs the update.
// kept_records(n) matches what listed(n) would give, so the surviving records must equal a plain
// prefix of the old bytes.
class Shrink : public PcboardTree {};

TEST_F(Shrink, FromTwelveToTenKeepsTheFirstTenRecordsUnchanged) {
  const std::string old = kept_records(12);
  dir_.write("KESTO.DAT", old);
  cnames(listed(10));

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);
  // 10 records of 126 bytes.
  EXPECT_EQ(data().size(), 1260u);
  EXPECT_TRUE(data() == old.substr(0, 1260)) << data().size() << " bytes";
  // The 61 characters from column 20 reach column 80, so the text goes on at column 1 of the next
  // row.
  EXPECT_EQ(console_.text_at(12, 20, 61), "REORGANIZING KESTO.DAT FILE (Fewer CNAMES Conferences) Please");
  EXPECT_EQ(console_.text_at(13, 1, 8), " Wait...");
  EXPECT_EQ(console_.text_at(14, 30, 39), "Previous Data Conferences= 12  NOW= 10 ");
  EXPECT_FALSE(screen_has("CONF#"));  // the scrolling area was cleared
  EXPECT_EQ(console_.waited_seconds(), 2);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "TEMPFILE"));
}

TEST_F(Shrink, TornFileOfTenAndAHalfRecordsLosesThePartialRecord) {
  const std::string old = kept_records(11);
  // 1323 bytes / 126 = 10.5, the number the screen shows; the half record must not be carried
  // over.
  dir_.write("KESTO.DAT", old.substr(0, 1260 + 63));
  cnames(listed(10));
  run();
  EXPECT_TRUE(data() == old.substr(0, 1260)) << data().size() << " bytes";
  EXPECT_EQ(console_.text_at(14, 30, 41), "Previous Data Conferences= 10.5  NOW= 10 ");
}

TEST_F(Shrink, LeftoverTempfileAddsNoRecords) {
  const std::string old = kept_records(12);
  dir_.write("KESTO.DAT", old);
  // If the copy were appended to these 20 records, KESTO.DAT would end up with 30.
  dir_.write("TEMPFILE", kept_records(20));
  cnames(listed(10));
  run();
  EXPECT_TRUE(data() == old.substr(0, 1260)) << data().size() << " bytes";
}

TEST_F(Shrink, CopyThatCannotBeMadeKeepsTheOldFileAndSaysSo) {
  const std::string old = kept_records(12);
  dir_.write("KESTO.DAT", old);
  // A folder of that name keeps the temporary file from being created.
  std::filesystem::create_directory(dir_.path() / "TEMPFILE");
  cnames(listed(10));

  auto outcome = run();

  EXPECT_NE(outcome.exit_status, 0);
  EXPECT_TRUE(data() == old) << data().size() << " bytes";
  EXPECT_TRUE(screen_has("KESTO.DAT File REORGANIZE Error! Old file kept."));
}

}  // namespace
}  // namespace kesto::testing
