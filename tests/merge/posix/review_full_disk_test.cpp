// kestodm's review when the disk fills up after the switch to automatic mode.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/merge/kestodm_run.h"
#include "tests/merge/review_folder.h"
#include "tests/support/file_size_limit.h"

namespace kesto::testing {
namespace {

TEST_F(MergeReview, SwitchToAutomaticRedrawsTheKeyHelp) {
  // A full disk at the third record's place stops the run after the switch
  // with the automatic help on the screen; the first record stays written.
  std::optional<KestodmRun> run;
  {
    FileSizeLimit full(3 * 77);  // the three KESTO.TMP records still fit
    run.emplace(example_answers() + Keys("\r\x1b"
                                         "a"));
  }
  EXPECT_EQ(run->status, 1);
  ASSERT_EQ(run->waits.size(), 2u);
  const Snapshot& s = run->waits[0];
  for (int row : {20, 21, 22, 24}) EXPECT_EQ(s.text(row, 1, 80), std::string(80, ' ')) << row;
  EXPECT_EQ(s.text(23, 1, 80), std::string(29, ' ') + "AutoMatic Mode Processing" + std::string(26, ' '));
  EXPECT_EQ(s.color(23, 1), (Color{31, 7}));
  EXPECT_EQ(s.color(23, 30), (Color{31, 7}));
  EXPECT_EQ(s.color(23, 80), (Color{31, 7}));
  // The label was written once, before the first conference.
  EXPECT_EQ(s.text(8, 50, 20), std::string(20, ' '));
  EXPECT_EQ(s.text(18, 1, 49), "ERROR: KESTO.DAT Could Not Be Written! (Error 61)");
  EXPECT_EQ(dir.read("KESTO.DAT"), records(kMainTaken, kGames, kHam));
  EXPECT_FALSE(scratch_left());
}

}  // namespace
}  // namespace kesto::testing
