// Start-up: the settings, the network names and KESTO.DAT, and what the
// editor says when one of them is missing or cannot be opened; the header's
// clock.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace kesto::testing {
namespace {

// Starts the editor in a folder prepared by the fixture and checks its exit status, what the
// screen shows and how often the bell rang. The start-up tests remove or replace one file before
// the fixture's run(), because the editor looks for its files as it starts. The clock tests leave
// the files alone and set the console's time instead.
TEST_F(EditorTest, MissingSettingsAbortWithTheLoadMessage) {
  std::filesystem::remove(dir_.path() / "KESTO.CFG");
  EXPECT_EQ(run(Keys{}.alt('X')), 1);
  EXPECT_EQ(text(1, 1, 38), "Error Occured READing File: KESTO.CFG ");
  EXPECT_EQ(text(2, 1, 26), " >>>> PROGRAM ABORTED <<<<");
  EXPECT_EQ(console_->bell_count(), 1);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "KESTO.CFG"));
}

TEST_F(EditorTest, ADataFileThatCannotBeOpenedAborts) {
  std::filesystem::remove(dir_.path() / "KESTO.DAT");
  // A folder under the data file's name makes the opening fail. Merely removing the file would not
  // do, since a missing one is created and the run ends with 0.
  std::filesystem::create_directory(dir_.path() / "KESTO.DAT");
  EXPECT_EQ(run(Keys{}.alt('X')), 1);
  EXPECT_EQ(text(1, 1, 38), "Error Occured OPENing File: KESTO.DAT ");
  EXPECT_EQ(text(2, 1, 26), " >>>> PROGRAM ABORTED <<<<");
  // The error's bell and the key it waits for, then the report's bell.
  EXPECT_EQ(console_->bell_count(), 2);
  EXPECT_EQ(console_->keys_left(), 0u);
  EXPECT_EQ(dir_.read("KESTO.CFG"), fixture_config());  // nothing saved
}

TEST_F(EditorTest, AMissingDataFileIsCreatedEmpty) {
  std::filesystem::remove(dir_.path() / "KESTO.DAT");
  EXPECT_EQ(run(Keys{}.alt('X')), 0);
  EXPECT_EQ(dir_.read("KESTO.DAT"), "");
}

TEST_F(EditorTest, MissingNetworkNamesArePausedOnAndShowBlank) {
  std::filesystem::remove(dir_.path() / "KESTO.NET");
  std::vector<Snapshot> at_wait;
  // The hook copies the screen during the pause, because text() after the run shows only the
  // screen the editor ended on. Exactly one pause is expected, which also guards the at_wait[0]
  // below.
  run(Keys{}, editor::open_data_file,
      [&at_wait](ScriptedConsole& c) { c.on_wait([&at_wait, &c](double) { at_wait.push_back(Snapshot::of(c)); }); });
  ASSERT_EQ(at_wait.size(), 1u);
  EXPECT_EQ(at_wait[0].text(1, 1, 33), "ERROR! KESTO.NET File Not Found  ");
  EXPECT_EQ(console_->waited_seconds(), 2);
  EXPECT_EQ(console_->bell_count(), 1);
  EXPECT_EQ(text(11, 71, 8), " Local  ");
  EXPECT_EQ(text(12, 71, 8), "        ");  // network 1, no name
  EXPECT_EQ(text(15, 71, 8), "   ?    ");
}

// Both areas hold the full width that is compared, 25 and 27 cells, so the padding blanks count
// too.
struct ClockCase {
  const char* name;
  int hour, minute;
  std::string time_area, updated_area;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class EditorClock : public EditorTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(EditorClock, HeaderShowsTheTimeWithAmOrPm) {
  // This test builds its own console rather than calling run(), as the time has to be set before
  // the editor starts. No key is queued, so the run stops at the end of input with the header
  // still on the screen.
  console_ = std::make_unique<ScriptedConsole>();
  DosPaths paths = paths_for({});
  console_->set_time({2027, 12, 31, GetParam().hour, GetParam().minute, 0});
  editor::run_kestoe(*console_, paths);
  EXPECT_EQ(text(4, 2, 25), " Date: 12-31-2027        ");
  EXPECT_EQ(text(4, 52, 27), "         Updated: 12/31/27 ");
  EXPECT_EQ(text(5, 2, 25), GetParam().time_area);
  EXPECT_EQ(text(5, 52, 27), GetParam().updated_area);
}

// The hour stays on the 24-hour clock and only the suffix changes: 14:05 is shown as 14:05 PM and
// seven past midnight as 00:07 AM. Morning and Noon sit on both sides of the change, 11:59 AM and
// 12:00 PM.
INSTANTIATE_TEST_SUITE_P(
    Hours, EditorClock,
    ::testing::Values(ClockCase{"Midnight", 0, 7, " Time: 00:07             ", "              at: 00:07 AM "},
                      ClockCase{"Morning", 11, 59, " Time: 11:59             ", "              at: 11:59 AM "},
                      ClockCase{"Noon", 12, 0, " Time: 12:00             ", "              at: 12:00 PM "},
                      ClockCase{"Afternoon", 14, 5, " Time: 14:05             ", "              at: 14:05 PM "}),
    CaseName{});

}  // namespace
}  // namespace kesto::testing
