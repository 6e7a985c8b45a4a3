// The settings screen: every label and value at its row, column and colour.
#include <gtest/gtest.h>

#include <string>

#include "config/config_screen.h"
#include "config/network_editor.h"
#include "shared/console/scripted_console.h"
#include "tests/config/kestoc_run.h"
#include "tests/support/golden_screen.h"

namespace kesto::testing {
namespace {

// Draws the settings screen once onto a scripted console, from the default record and one named
// network, and compares it with a table of expected pieces. Each entry gives a position, a text
// and the two colours that all its cells must have, blanks included. The column preview is
// compared line by line instead, because its box characters take several bytes for one column.
struct Placed {
  int row, col;
  std::string text;
  int fg, bg;
};

TEST(ScreenLayout, DefaultsStandWhereTheSysopLooksForThem) {
  ScriptedConsole console;
  NetNames names = blank_net_names(kLocalLabel);
  // The index is the network number itself: entry 6 must appear behind "06" in the layout below.
  names.entries[6].set("FIDONET");
  draw_screen(console, ConfigRecord::defaults(), names);

  // Networks stand six to a row, 13 columns apart, so 06 starts at 1 + 5 * 13 = 66 and 24 ends the
  // fourth row, row 22.
  const Placed layout[] = {
      {1, 32, "Kesto CONFIGURATION", 15, 1},
      {1, 68, "KESTOC v2.0", 14, 0},
      {3, 1, "=>", 7, 0},
      {2, 3, "BBS-NAME/TITLE", 11, 6},
      {3, 3, std::string(25, ' ') + "Your BBS NAME goes Here!" + std::string(28, ' '), 10, 0},
      {5, 3, "Complete PATH/NAME of your CNAMES File>", 11, 6},
      {5, 42, " C:\\PCB\\MAIN\\CNAMES" + std::string(12, ' '), 10, 0},
      {7, 3, "Complete PATH/NAME of CNFN Output File>", 11, 6},
      {7, 42, " C:\\PCB\\GEN\\CNFN" + std::string(15, ' '), 10, 0},
      {9, 3, "EDIT FIELD SELECTIONS(Y/N):", 11, 6},
      {14, 1, "BOXES:", 11, 6},
      {14, 8, "Menu:", 6, 0},
      {14, 13, "Y", 10, 0},
      {14, 15, "Titles:", 6, 0},
      {14, 22, "Y", 10, 0},
      {14, 24, "Data:", 6, 0},
      {14, 29, "Y", 10, 0},
      {14, 32, "Zero-Suppress:", 11, 6},
      {14, 47, "Y", 10, 0},
      {14, 49, "Lines-per-Screen:", 11, 6},
      {14, 67, "23", 10, 0},
      {14, 69, " (0=N/A)", 7, 0},
      {16, 1, "CNFN Totals:", 11, 6},
      {16, 14, "Y", 10, 0},
      {16, 16, "SORT-Order:", 11, 6},
      {16, 27, "1", 10, 0},
      {16, 28, " 0,1)NAME,2)NET/NAME", 7, 0},
      {16, 49, "CLEAR SCREEN Mode Enabled:", 11, 6},
      {16, 75, " Y", 10, 0},
      {18, 1, "NETWORK NUMBER TO EDIT (0 to Quit) => ", 11, 6},
      {19, 1, "01 ", 6, 0},
      {19, 4, "          ", 2, 0},
      {19, 66, "06 ", 6, 0},
      {19, 69, "FIDONET   ", 2, 0},
      {22, 66, "24 ", 6, 0},
  };
  for (const Placed& p : layout) {
    SCOPED_TRACE("row " + std::to_string(p.row) + " col " + std::to_string(p.col));
    EXPECT_EQ(console.text_at(p.row, p.col, static_cast<int>(p.text.size())), p.text);
    // The byte length serves as the column count, so a text in this table must keep to characters
    // of one byte.
    for (int c = p.col; c < p.col + static_cast<int>(p.text.size()); ++c) {
      EXPECT_EQ(console.cell(p.row, c).fg, p.fg);
      EXPECT_EQ(console.cell(p.row, c).bg, p.bg);
    }
  }
  // The column preview of the nine default columns, in 3 on 0.
  const std::string bars4 = repeat(4, "─");
  // The widths are 4, 13, 25, five times 4, and 8, together 70; the ten borders make 80. A
  // different column width has to be taken up by the description.
  const ExpectedLine preview[] = {
      {"┌" + bars4 + "┬" + repeat(13, "─") + "┬" + repeat(25, "─") + "┬" + bars4 + "┬" + bars4 + "┬" + bars4 + "┬" +
           bars4 + "┬" + bars4 + "┬" + repeat(8, "─") + "┐",
       runs("380")},
      {"│Conf│ Conference  │       Conference        │Scr-│# of│File│DOOR│# of│Network │", runs("380")},
      {"│Area│    Name     │       Description       │ipts│BLTs│DIRs│Pgms│MSGs│ Name   │", runs("380")},
      {"└" + bars4 + "┴" + repeat(13, "─") + "┴" + repeat(25, "─") + "┴" + bars4 + "┴" + bars4 + "┴" + bars4 + "┴" +
           bars4 + "┴" + bars4 + "┴" + repeat(8, "─") + "┘",
       runs("380")},
  };
  // Screen rows 10 to 13 match entries 0 to 3.
  for (int r = 10; r <= 13; ++r) EXPECT_TRUE(shows(console, r, 1, preview[r - 10]));
  // Networks 1-6 fill 78 columns of row 19.
  EXPECT_EQ(console.text_at(19, 79, 2), "  ");
  EXPECT_EQ(console.text_at(20, 1, 3), "07 ");
}

}  // namespace
}  // namespace kesto::testing
