// Counts shown through a ScreenCount leave the screen and the frames as the
// same locate and print calls would. (The line-mode log:
// posix/count_log_test.cpp.)
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "report/tallied_count.h"
#include "shared/console/console_backend.h"
#include "shared/console/scripted_console.h"
#include "tests/report/count_scripts.h"
#include "tests/support/frame_backend.h"

namespace kesto::report {
namespace {

std::string screen_of(const Console& console) {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r)
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = console.cell(r, col);
      out += static_cast<char>(cell.ch);
      out += static_cast<char>('A' + cell.fg);
      out += static_cast<char>('a' + cell.bg);
    }
  return out + "@" + std::to_string(console.row()) + "," + std::to_string(console.col());
}

class CountScript : public ::testing::TestWithParam<Script> {};

TEST_P(CountScript, LeavesTheScreenAsPrintsWould) {
  ScriptedConsole printed, counted;
  Counter by_print{printed, false}, by_count{counted, true};
  GetParam().run(by_print);
  GetParam().run(by_count);
  EXPECT_EQ(screen_of(counted), screen_of(printed));
  EXPECT_EQ(counted.color(), printed.color());
}

std::string script_name(const ::testing::TestParamInfo<Script>& script) { return script.param.name; }
INSTANTIATE_TEST_SUITE_P(Scripts, CountScript, ::testing::ValuesIn(kScripts), script_name);

// Values of every width, at places where a count can wait and where it
// cannot (too near the right edge); some batches reach outside the bounds.
TEST(TalliedCounts, LeaveTheScreenAsTheirCountsOneByOne) {
  ScriptedConsole one_by_one, tallied;
  ScreenCount one_by_one_count(one_by_one), tallied_count(tallied);
  std::mt19937 random(5);
  const std::int64_t samples[] = {0, 7, 9999, 10000, 65535, 99999, -5, -999, -1000, -9999};
  const std::int64_t outside[] = {100000, -10000};
  struct Place {
    int row, col;
  };
  for (Place place : {Place{20, 38}, Place{1, 1}, Place{25, 70}, Place{3, 76}}) {
    for (int batch = 0; batch < 40; ++batch) {
      std::vector<std::int64_t> values(random() % 700);
      for (auto& v : values) v = samples[random() % std::size(samples)];
      const bool reaches_outside = !values.empty() && batch % 5 == 4;
      if (reaches_outside) values[random() % values.size()] = outside[random() % 2];
      for (std::int64_t v : values) one_by_one_count.show(place.row, place.col, kFourPlaces, v);
      {
        TalliedCount<kFourPlaces> count(tallied_count, place.row, place.col, reaches_outside ? -10000 : -9999,
                                        reaches_outside ? 100000 : 99999);
        auto at = count.start();
        for (std::int64_t v : values) count.show(at, v);
        count.finish(at);
      }
      // Looking writes the count: batches in between go unseen.
      if (batch % 8 == 7) {
        ASSERT_EQ(screen_of(tallied), screen_of(one_by_one)) << place.row << "," << place.col << " batch " << batch;
      }
    }
  }
}

TEST(CountFrames, ACountIsWrittenOnlyWhenAFrameIsDue) {
  auto owned = std::make_unique<testing::FrameBackend>();
  testing::FrameBackend& frames = *owned;
  Console console(std::move(owned));
  ScreenCount count(console);
  for (int n = 1; n <= 5000; ++n) count.show(1, 1, kFourPlaces, n);
  EXPECT_TRUE(frames.changes.empty());

  frames.due = true;
  for (int n = 5001; n <= 6000; ++n) count.show(1, 1, kFourPlaces, n);
  // Each frame shows the count of its moment, never a stale one.
  ASSERT_GE(frames.changes.size(), 10u);
  EXPECT_LE(std::stoi(frames.changes.front().second) - 5000, 64);
  for (std::size_t i = 1; i < frames.changes.size(); ++i)
    EXPECT_LT(std::stoi(frames.changes[i - 1].second), std::stoi(frames.changes[i].second));
  EXPECT_LE(6000 - std::stoi(frames.changes.back().second), 64);
  EXPECT_EQ(console.cell(1, 1).ch, '6');
}

}  // namespace
}  // namespace kesto::report
