// The sample BBS's menu as a caller's screen shows it, built by hand from the
// menu's layout: the header box, the headings, one row per conference (in
// name order), the summary page and $KESTO2.MSG. Colours are the foreground
// of each cell as one hex digit (every background is black): the sample's
// boxes, titles and headings are bright white (F), its rows light grey (7).
#pragma once

#include <string>
#include <vector>

#include "tests/support/golden_screen.h"
#include "tests/viewer/sample_display.h"

namespace kesto::viewer::testing {

using kesto::testing::ExpectedLine;
using kesto::testing::runs;

// A box line: the corners or crossings and the widths of the parts between.
inline std::string box(const char* left, const char* cross, const char* right, std::vector<int> widths) {
  std::string out = left;
  for (std::size_t i = 0; i < widths.size(); ++i) out += (i ? cross : "") + repeat(widths[i], "─");
  return out + right;
}

inline std::vector<ExpectedLine> expected_sample_menu() {
  const std::string title = std::string(29, ' ') + "The Kesto Sample BBS" + std::string(28, ' ');
  const std::vector<int> columns = {4, 13, 24, 4, 4, 4, 4, 4, 8};
  const std::string row_colours = runs("F1 74 F1 713 F1 724 F1 74 F1 74 F1 74 F1 74 F1 74 F1 78 F1");
  const std::string pad(18, ' ');
  return {
      {box("┌", "─", "┐", {77}), runs("F79")},
      {"│" + title + "│", runs("F79")},
      {box("├", "┬", "┤", {25, 23, 27}), runs("F79")},
      {"│ Date: 12-24-26          │ C O N F E R E N C E S │         Updated: 12/23/25 │", runs("F79")},
      {"│ Time: 09:15             │        M E N U        │              at: 14:26 PM │", runs("F79")},
      {box("└", "┴", "┘", {25, 23, 27}), runs("F79")},
      {box("┌", "┬", "┐", columns), runs("F79")},
      {"│Conf│ Conference  │       Conference       │Scr-│# of│File│DOOR│# of│Network │", runs("F79")},
      {"│Area│    Name     │       Description      │ipts│BLTs│DIRs│Pgms│MSGs│ Name   │", runs("F79")},
      {box("└", "┴", "┘", columns), runs("F79")},
      {"│  4 │Adventure Gam│" + std::string(24, '?') + "│    │    │  2 │  3 │4321│ Local  │", row_colours},
      {"│  3 │Ham Radio    │" + std::string(24, '?') + "│    │    │    │    │ 321│HamNet  │", row_colours},
      {"│  0 │Main Board   │" + std::string(24, '?') + "│  2 │  3 │  4 │  2 │1234│ Local  │", row_colours},
      {"│  2 │Programming  │" + std::string(24, '?') + "│    │    │  6 │    │ 789│FidoNet │", row_colours},
      {"│  1 │Sysop Lounge │" + std::string(24, '?') + "│    │  1 │  1 │    │  56│ Local  │", row_colours},
      {" ", "7"},
      {"", ""},  // after the @MORE@ and a cleared screen
      {" " + title, runs("F78")},
      {" ", "7"},
      {std::string(21, ' ') + "C O N F E R E N C E S  S U M M A R Y", runs("F57")},
      {" ", "F"},
      {pad + box("┌", "─", "┐", {40}), runs("F60")},
      {pad + "│  Total Conference Area's ......      5 │", runs("F60")},
      {pad + "│  Total Bulletins ..............      4 │", runs("F60")},
      {pad + "│  Total Script Questionaires ...      2 │", runs("F60")},
      {pad + "│  Total File Directories .......     13 │", runs("F60")},
      {pad + "│  Total DOOR's .................      5 │", runs("F60")},
      {pad + "│   ACTIVE MESSAGES                      │", runs("F60")},
      {pad + "│     Local          5,611               │", runs("F60")},
      {pad + "│     FidoNet          789               │", runs("F60")},
      {pad + "│     HamNet           321               │", runs("F60")},
      {pad + "│   Total Active Messages          6,721 │", runs("F60")},
      {pad + box("└", "─", "┘", {40}), runs("F60")},
      {"", ""},  // @PON@
      {" Join a conference with J and its number.", runs("E41")},
  };
}

// Lines that start at the top of a cleared screen, and the one @MORE@.
inline constexpr std::size_t kSampleClears[] = {0, 16};
inline constexpr std::size_t kSamplePromptLine = 16;

}  // namespace kesto::viewer::testing
