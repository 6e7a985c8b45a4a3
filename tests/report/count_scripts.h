// Scripts of a report's screen work with counts in them, each run either
// through a ScreenCount or by locating and printing every count.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "report/screen_count.h"
#include "shared/console/console.h"

namespace kesto::report {

// Values of up to four characters are set flush right in four places; longer ones get a leading
// percent sign and all their digits. So 7 gives "   7", 10000 gives "%10000" and -1000, with its
// sign, gives "%-1000".
inline std::string four_places_text(std::int64_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() > 4) return "%" + digits;
  return std::string(4 - digits.size(), ' ') + digits;
}
// Each number is the first value of a new width: six characters from -9999, four from -999, six
// from 10000 and seven from 100000. The list must change along with four_places_text.
inline constexpr CountFormat kFourPlaces{four_places_text, {-9999, -999, 10000, 100000}};

// Shows a count either through a ScreenCount or by writing it each time.
struct Counter {
  // Declared before count, whose initializer uses it; members are initialized in the order of
  // their declaration.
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
inline void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

// The scripts mix counts with direct console calls, which must find the last count already on the
// screen for both ways to agree.
inline const Script kScripts[] = {
    {"SortProgressThenBlankedRows",
     [](Counter& c) {
       c.console.set_color(15, 0);
       c.console.locate(18, 25);
       c.console.print(" Sorting 9000 Conferences BY NAME.....");
       c.console.set_color(14, 0);
       // The steps of 7 end at 5. The blanking of rows 18 to 20 must come after that last count,
       // or it would reappear on row 20.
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
       // The last count, 699, fills columns 10 to 13, so the mark belongs at column 14 and in the
       // second colour.
       c.console.print("!");
     }},
    {"WiderValuesLeaveTheirTail",
     [](Counter& c) {
       // A shorter value does not erase a longer one: 12 after 65535 leaves "35" in columns 42 and
       // 43.
       for (int n : {5, 65535, 12, 13, 10000, 9999, -5, -1000, 7}) c.show(20, 38, n);
       c.console.print_line("|");
       // Every third value has five digits, 99000 and then 98997, so the width keeps changing
       // between six and four.
       for (int n = 0; n < 2000; ++n) c.show(21, 38, n % 3 ? n : 99000 - n, true);
       c.show(21, 38, 123456);                               // a width of no range
       for (int n = 0; n < 50; ++n) c.show(7, 77, n * 300);  // wraps at column 80
     }},
    {"LineEndsOnTheBandsLastRowScroll",
     [](Counter& c) {
       c.console.set_band(2, 25);
       // Each line end on row 25 scrolls the band, so the earlier counts stay visible above and
       // none may be skipped.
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

}  // namespace kesto::report
