// Counts shown through a ScreenCount leave the screen, the line-mode log and the
// frames as the same locate and print calls would.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "shared/console/console_backend.h"
#include "shared/console/line_backend.h"
#include "shared/console/scripted_console.h"
#include "report/tallied_count.h"
#include "tests/support/frame_backend.h"
#include "tests/support/temp_dir.h"

namespace kesto::report {
namespace {

std::string four_places_text(std::int64_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() > 4) return "%" + digits;
  return std::string(4 - digits.size(), ' ') + digits;
}
constexpr CountFormat kFourPlaces{four_places_text, {-9999, -999, 10000, 100000}};

// Shows a count either through a ScreenCount or by writing it each time.
struct Counter {
  Console& console;
  bool deferred;
  ScreenCount count{console};
  void show(int row, int col, std::int64_t value, bool line_end = false) {
    if (deferred) return count.show(row, col, kFourPlaces, value, line_end);
    console.locate(row, col);
    if (line_end)
      console.print_line(kFourPlaces.text(value));
    else
      console.print(kFourPlaces.text(value));
  }
};

struct Script {
  const char* name;
  std::function<void(Counter&)> run;
};
void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

const Script kScripts[] = {
    {"SortProgressThenBlankedRows",
     [](Counter& c) {
       c.console.set_color(15, 0);
       c.console.locate(18, 25);
       c.console.print(" Sorting 9000 Conferences BY NAME.....");
       c.console.set_color(14, 0);
       for (int n = 9000; n >= 1; n -= 7) c.show(20, 38, n);
       for (int row = 18; row <= 20; ++row) {
         c.console.locate(row, 1);
         c.console.print(std::string(80, ' '));
       }
       c.console.locate(12, 24);
       c.console.print_line(" Writing CNFN to => CNFN");
     }},
    {"PositionWithLineEndsAndAnErrorBetween",
     [](Counter& c) {
       c.console.print_line(" KestoR: Generating CNFN Output...");
       c.console.locate(16, 35);
       c.console.print("Conf#");
       for (int n = 1; n <= 3000; ++n) {
         c.console.set_color(7, 0);
         c.show(16, 40, n, true);
         if (n == 1200) c.console.print_line("ERROR: # 61 Occured...");
       }
       c.console.clear_screen();
     }},
    {"ColourChangeKeepsTheShownColour",
     [](Counter& c) {
       c.console.set_color(14, 1);
       for (int n = 0; n < 500; ++n) c.show(5, 10, n);
       c.console.set_color(12, 0);
       for (int n = 500; n < 700; ++n) c.show(5, 10, n);
       c.console.print("!");
     }},
    {"WiderValuesLeaveTheirTail",
     [](Counter& c) {
       for (int n : {5, 65535, 12, 13, 10000, 9999, -5, -1000, 7}) c.show(20, 38, n);
       c.console.print_line("|");
       for (int n = 0; n < 2000; ++n) c.show(21, 38, n % 3 ? n : 99000 - n, true);
       c.show(21, 38, 123456);                               // a width of no range
       for (int n = 0; n < 50; ++n) c.show(7, 77, n * 300);  // wraps at column 80
     }},
    {"LineEndsOnTheBandsLastRowScroll",
     [](Counter& c) {
       c.console.set_band(2, 25);
       for (int n = 0; n < 300; ++n) c.show(25, 1, n, true);
       c.console.print_line("after");
     }},
    {"CursorAndWaitsSeeTheLastCount",
     [](Counter& c) {
       for (int n = 0; n < 100; ++n) c.show(3, 78, n * 1000);
       c.console.print_line("@" + std::to_string(c.console.row()) + "," + std::to_string(c.console.col()));
       for (int n = 0; n < 100; ++n) c.show(9, 9, n);
       c.console.wait_seconds(0);
       c.show(9, 9, 12345);
     }},
};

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

TEST_P(CountScript, LogsInLineModeWhatPrintsWould) {
  testing::TempDir dir;
  auto log_of = [&](bool deferred) {
    const std::string name = deferred ? "counted" : "printed";
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open((dir.path() / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    {
      Console console(std::make_unique<LineBackend>(in, out));
      Counter counter{console, deferred};
      GetParam().run(counter);
    }
    ::close(in);
    ::close(out);
    return dir.read(name);
  };
  const std::string printed = log_of(false);
  EXPECT_FALSE(printed.empty());
  EXPECT_EQ(log_of(true), printed);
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
