// The editor's screen as the sysop first sees it, and the layouts and
// switches that change it, checked cell by cell.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace kesto::testing {
namespace {

// The title box and list rows of the nine columns, as laid out by hand:
// NUM at 1, NAM 6, DES 20 (24 characters), SCR 45, BLT 50, DIR 55, DOR 60,
// MSG 65, NET 70, the closing separator at 79.
const std::string kTitleTop = "\u250C" + repeat(4, kH) + "\u252C" + repeat(13, kH) + "\u252C" + repeat(24, kH) +
                              repeat(5, "\u252C" + repeat(4, kH)) + "\u252C" + repeat(8, kH) + "\u2510";
// The widths must match those of the top line for the corners to meet: 69 characters inside the
// columns and ten line characters make 79, which leaves column 80 blank.
const std::string kTitleBottom = "\u2514" + repeat(4, kH) + "\u2534" + repeat(13, kH) + "\u2534" + repeat(24, kH) +
                                 repeat(5, "\u2534" + repeat(4, kH)) + "\u2534" + repeat(8, kH) + "\u2518";

TEST_F(EditorTest, DefaultScreen) {
  // Without Alt+X the editor ends with status 1, and row 25 then carries the abort line checked at
  // the end of this test.
  EXPECT_EQ(run(Keys{}), 1);  // the input ended
  // Menu header: its box in 14 on 1, the title in 15 on 4, the date and time
  // in 11 on 0, the heading in 12 on 0, the update in 10 on 0.
  const std::string v(kV);
  // Each row has its text, its foregrounds and its backgrounds. In a run the first character is
  // the colour as a hex digit and the rest is the count: "E79" is colour 14 for 79 cells, "477" is
  // colour 4 for 77. The counts of a row add up to 79, as in 1 + 25 + 1 + 23 + 1 + 27 + 1.
  const ExpectedLine header[] = {
      {"\u250C" + repeat(77, kH) + "\u2510", runs("E79"), runs("179")},
      {v + std::string(25, ' ') + "Your BBS NAME goes Here!" + std::string(28, ' ') + v, runs("E1 F77 E1"),
       runs("11 477 11")},
      {"\u251C" + repeat(25, kH) + "\u252C" + repeat(23, kH) + "\u252C" + repeat(27, kH) + "\u2524", runs("E79"),
       runs("179")},
      {v + " Date: 03-09-2026        " + v + " C O N F E R E N C E S " + v + "         Updated: 03/09/26 " + v,
       runs("E1 B25 E1 C23 E1 A27 E1"), runs("11 025 11 023 11 027 11")},
      {v + " Time: 14:05             " + v + "        M E N U        " + v + "              at: 14:05 PM " + v,
       runs("E1 B25 E1 C23 E1 A27 E1"), runs("11 025 11 023 11 027 11")},
      {"\u2514" + repeat(25, kH) + "\u2534" + repeat(23, kH) + "\u2534" + repeat(27, kH) + "\u2518", runs("E79"),
       runs("179")},
  };
  for (int r = 1; r <= 6; ++r) EXPECT_TRUE(shows(*console_, r, 1, header[r - 1]));
  for (int r : {1, 2}) EXPECT_EQ(text(r, 80, 1), " ") << r;

  // Title box: lines in 9 on 0, each title in its own colour (n+1 on 7).
  EXPECT_EQ(text(7, 1, 80), kTitleTop + " ");
  EXPECT_EQ(text(8, 1, 80), std::string(kV) + "Conf" + std::string(kV) + " Conference  " + std::string(kV) +
                                "        Conference      " + std::string(kV) + "Scr-" + std::string(kV) + "# of" +
                                std::string(kV) + "File" + std::string(kV) + "DOOR" + std::string(kV) + "# of" +
                                std::string(kV) + "Network " + std::string(kV) + " ");
  EXPECT_EQ(text(9, 1, 79), std::string(kV) + "Area" + std::string(kV) + "    Name     " + std::string(kV) +
                                "        Description     " + std::string(kV) + "ipts" + std::string(kV) + "Blts" +
                                std::string(kV) + "Dirs" + std::string(kV) + "Pgms" + std::string(kV) + "Msgs" +
                                std::string(kV) + " Name   " + std::string(kV));
  EXPECT_EQ(text(10, 1, 80), kTitleBottom + " ");
  EXPECT_TRUE(colored(7, 1, 79, {9, 0}));
  EXPECT_TRUE(colored(10, 1, 79, {9, 0}));
  // The columns of the separators, with the closing one last, so that a title's width is the gap
  // to the next separator less one: 20 - 6 - 1 = 13 for the name.
  const int title_pos[] = {1, 6, 20, 45, 50, 55, 60, 65, 70, 79};
  for (int i = 0; i < 9; ++i) {
    const int width = title_pos[i + 1] - title_pos[i] - 1;
    for (int r : {8, 9}) {
      EXPECT_EQ(color(r, title_pos[i]), Color(9, 0)) << r << "," << i;
      // Both title rows of a column share one colour, from 1 for the first column to 9 for the
      // last.
      EXPECT_TRUE(colored(r, title_pos[i] + 1, width, {i + 1, 7})) << r << "," << i;
    }
  }

  // Page: the pointer on row 11 in 23 on 0, separators in 3 on 0.
  EXPECT_EQ(text(11, 1, 80), std::string(kPointer) + "  0 " + std::string(kV) + "Main Board   " + std::string(kV) +
                                 "The main board, open to " + std::string(kV) + "  3 " + std::string(kV) + " 12 " +
                                 std::string(kV) + "  0 " + std::string(kV) + "  2 " + std::string(kV) + "1234" +
                                 std::string(kV) + " Local  " + std::string(kV) + " ");
  // The pointer stands in the place of the row's first separator, so column 1 has the pointer's
  // colour here and the separator's colour on row 12.
  EXPECT_EQ(color(11, 1), Color(23, 0));
  EXPECT_EQ(text(12, 1, 79), std::string(kV) + "  1 " + std::string(kV) + "sysop        " + std::string(kV) +
                                 "Sysop only              " + std::string(kV) + "  0 " + std::string(kV) + "  0 " +
                                 std::string(kV) + "  0 " + std::string(kV) + "  0 " + std::string(kV) + "   0" +
                                 std::string(kV) + "FidoNet " + std::string(kV));
  EXPECT_EQ(text(13, 71, 8), "RIME    ");
  // Widths count screen cells, not bytes: the accented letter is one cell, and the separator with
  // the 13 places of the name makes 14.
  EXPECT_EQ(text(14, 6, 14), std::string(kV) + "Caf\u00E9 Talk    ");
  EXPECT_EQ(text(14, 71, 8), "        ");  // network 3 has a blank name
  EXPECT_EQ(text(15, 71, 8), "   ?    ");  // -1
  EXPECT_EQ(text(16, 71, 8), "   ?    ");  // 30, beyond the 24 networks
  EXPECT_EQ(text(16, 6, 14), std::string(kV) + "Mixed CaseNam");
  EXPECT_EQ(text(20, 1, 19), std::string(kV) + "  9 " + std::string(kV) + "Conf 9       ");
  // Column 1 is left out because row 11 has the pointer there; row 12 stands for the rows without
  // it.
  for (int r = 11; r <= 20; ++r)
    for (int c : {6, 20, 45, 50, 55, 60, 65, 70, 79}) EXPECT_EQ(color(r, c), Color(3, 0)) << r << "," << c;
  EXPECT_EQ(color(12, 1), Color(3, 0));

  // Cells in the conference's colours.
  EXPECT_TRUE(colored(11, 2, 4, {15, 0}));
  EXPECT_TRUE(colored(11, 7, 13, {10, 1}));
  EXPECT_TRUE(colored(11, 21, 24, {14, 3}));
  EXPECT_TRUE(colored(11, 46, 4, {7, 0}));
  EXPECT_TRUE(colored(11, 51, 4, {7, 1}));
  EXPECT_TRUE(colored(11, 61, 4, {13, 5}));
  EXPECT_TRUE(colored(11, 66, 4, {11, 6}));
  EXPECT_TRUE(colored(11, 71, 8, {10, 4}));
  EXPECT_TRUE(colored(14, 2, 4, {7, 0}));   // colour 0
  // The stored background 10 comes out as 10 - 8 = 2.
  EXPECT_TRUE(colored(15, 7, 13, {3, 2}));  // background 10
  // Zero counts with zero suppression: only the background shows.
  EXPECT_TRUE(colored(11, 56, 4, {2, 2}));
  // The zeros are still in the cells, as the text of row 12 above shows; they are hidden by giving
  // the foreground the colour of the background.
  EXPECT_TRUE(colored(12, 46, 4, {0, 0}));
  EXPECT_TRUE(colored(12, 51, 4, {1, 1}));
  EXPECT_TRUE(colored(12, 56, 4, {2, 2}));
  EXPECT_TRUE(colored(12, 61, 4, {5, 5}));
  EXPECT_TRUE(colored(12, 66, 4, {6, 6}));

  // Rows 21 and 22 blank, the status lines of the main mode in 0 on 7.
  EXPECT_TRUE(colored(21, 1, 80, {7, 0}));
  EXPECT_EQ(text(21, 1, 80), std::string(80, ' '));
  EXPECT_EQ(text(23, 1, 79),
            " \u2191\u2192\u2193\u2190 HOME END PgUp/Dn F1-F4=COLORS F5=Mbox F6=Tbox F7=Dbox F8=BWZ F10=BoxColrs");
  EXPECT_EQ(text(24, 1, 79), " ALT- D)esc  J)ump  P)aint  M)enuColor  N)etID  T)itleColor    X)EXIT          ");
  EXPECT_TRUE(colored(23, 1, 79, {0, 7}));
  EXPECT_TRUE(colored(24, 1, 79, {0, 7}));
  EXPECT_EQ(text(25, 1, 27), " >>>> PROGRAM ABORTED <<<< ");
}

TEST_F(EditorTest, BoxSwitchesOffLeaveBlanksInTheBoxColours) {
  // The foreground is the high hex digit and the background the low one: 0x31 is 3 * 16 + 1. A
  // background other than 0 lets the test tell a blanked separator from an empty cell.
  set_config(cfg::kDataBoxColor, "\x31\x00");  // 3 on 1: blue blanks
  run(Keys{}.f(5).f(6).f(7));
  // The rows made up of horizontal lines only. They turn to blanks but keep 14 on 1, so the box
  // still shows as a coloured area.
  for (int r : {1, 3, 6}) {
    EXPECT_EQ(text(r, 1, 79), std::string(79, ' ')) << r;
    EXPECT_TRUE(colored(r, 1, 79, {14, 1})) << r;
  }
  for (int r : {2, 4, 5})
    for (int c : {1, 27, 51, 79}) {
      // The row with the board's title has no inner separators, so columns 27 and 51 belong to the
      // title there.
      if (r == 2 && (c == 27 || c == 51)) continue;
      EXPECT_EQ(text(r, c, 1), " ") << r << "," << c;
      EXPECT_EQ(color(r, c), Color(14, 1)) << r << "," << c;
    }
  for (int r : {7, 10}) {
    EXPECT_EQ(text(r, 1, 80), std::string(80, ' '));
    EXPECT_TRUE(colored(r, 1, 80, {9, 0}));
  }
  // The title words stay in their columns; only the lines between them turn to blanks, and these
  // keep the line colour.
  EXPECT_EQ(text(8, 1, 20), " Conf  Conference   ");
  EXPECT_EQ(color(8, 6), Color(9, 0));
  // The data box: every separator a blue blank; the pointer back on row 11.
  EXPECT_EQ(color(11, 1), Color(23, 0));
  // Starts below row 11, whose first column holds the pointer.
  for (int r = 12; r <= 20; ++r)
    for (int c : {1, 6, 20, 45, 50, 55, 60, 65, 70, 79}) {
      EXPECT_EQ(text(r, c, 1), " ") << r << "," << c;
      EXPECT_EQ(color(r, c), Color(3, 1)) << r << "," << c;
    }
}

TEST_F(EditorTest, DataBoxTwiceGivesTheSameScreen) {
  run(Keys{});
  // Copied before the second run draws over what this one left.
  const auto start = Snapshot::of(*console_).cells;
  // The pointer is moved away first, so the screens can match only if the switch also puts it back
  // on the first row and column. Two presses restore the box itself.
  run(Keys{}.ext(scan::kDown).ext(scan::kRight).f(7).f(7));
  // Whole cells are compared, so a wrong colour fails as well as a wrong character.
  EXPECT_TRUE(Snapshot::of(*console_).cells == start);
}

struct LayoutCase {
  const char* name;
  std::string selection;
  std::string title_top;  // row 7
  std::string row_11;     // the first conference, the pointer at column 1
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class EditorLayout : public EditorTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EditorLayout, ColumnsStandWhereTheirWidthsPutThem) {
  // Set before the run, because the columns are laid out from the settings as the editor starts.
  set_config(cfg::kFieldSelection, GetParam().selection);
  run(Keys{});
  EXPECT_EQ(text(7, 1, 80), GetParam().title_top);
  EXPECT_EQ(text(11, 1, 80), GetParam().row_11);
  EXPECT_TRUE(colored(7, static_cast<int>(GetParam().title_top.size()), 1, {7, 0}));
}

const std::string V(kV);
// A box is as wide as its columns and their separators, and the rest of the 80 is blank. Without
// DES it is 79 - 25 = 54, which leaves 26. DES alone is widened to 77, so more of the description
// shows. An unknown code adds neither width nor separator: NUM and NAM make 1 + 4 + 1 + 13 + 1 =
// 20. A blank code ends the list, so the NAM behind it is ignored and NUM and NET make 15.
INSTANTIATE_TEST_SUITE_P(
    Selections, EditorLayout,
    ::testing::Values(
        LayoutCase{"WithoutDes", "NUMNAMSCRBLTDIRDORMSGNET   ",
                   "\u250C" + repeat(4, kH) + "\u252C" + repeat(13, kH) + repeat(5, "\u252C" + repeat(4, kH)) +
                       "\u252C" + repeat(8, kH) + "\u2510" + std::string(26, ' '),
                   std::string(kPointer) + "  0 " + V + "Main Board   " + V + "  3 " + V + " 12 " + V + "  0 " + V +
                       "  2 " + V + "1234" + V + " Local  " + V + std::string(26, ' ')},
        LayoutCase{"DesAlone", "DES" + std::string(24, ' '), "\u250C" + repeat(77, kH) + "\u2510 ",
                   std::string(kPointer) + padded("The main board, open to every caller of this BBS", 77) + V + " "},
        LayoutCase{"UnknownCodeTakesNoWidth", "NUMXYZNAM" + std::string(18, ' '),
                   "\u250C" + repeat(4, kH) + "\u252C" + repeat(13, kH) + "\u2510" + std::string(60, ' '),
                   std::string(kPointer) + "  0 " + V + "Main Board   " + V + std::string(60, ' ')},
        LayoutCase{"EndsAtTheFirstBlankCode", "NUMNET   NAM" + std::string(15, ' '),
                   "\u250C" + repeat(4, kH) + "\u252C" + repeat(8, kH) + "\u2510" + std::string(65, ' '),
                   std::string(kPointer) + "  0 " + V + " Local  " + V + std::string(65, ' ')}),
    CaseName{});

TEST_F(EditorTest, ZeroSuppressionOffShowsTheZeros) {
  run(Keys{}.f(8));
  // The zeros now have their column's own foreground, so they can be read; with suppression on,
  // these cells had the same colour twice.
  EXPECT_TRUE(colored(12, 46, 4, {7, 0}));
  EXPECT_TRUE(colored(12, 51, 4, {7, 1}));
  EXPECT_TRUE(colored(12, 66, 4, {11, 6}));
  EXPECT_EQ(text(12, 46, 4), "  0 ");
  // The run before ended without Alt+X, so its switch was not saved and this one starts with
  // suppression on again. Two presses lead back to it.
  run(Keys{}.f(8).f(8));
  EXPECT_TRUE(colored(12, 66, 4, {6, 6}));
}

// A board of 10,012 conferences: every NUM cell keeps its four places and
// tells the ten conferences of its page apart.
TEST_F(EditorTest, ConferenceNumbersOfFourAndFiveDigitsStayInTheirCells) {
  // The records are all alike, so the numbers on the screen can come only from their positions in
  // the file.
  const std::string one = golden(conference("Conf", "Description", {1, 1, 1, 1, 1}, 0));
  std::string dat;
  for (int i = 0; i < 10012; ++i) dat += one;
  dir_.write("KESTO.DAT", dat);
  struct Shown {
    int row;
    std::string cell;
  };
  // The page crosses from three digits to four: 995 on row 11 puts 999 on row 15, 1000 on row 16
  // and 1004 on row 20. Three digits leave the fourth place blank, four fill the cell.
  run(Keys{}.alt('J').text("995\r"));
  for (const Shown& s : {Shown{11, "995 "}, Shown{15, "999 "}, Shown{16, "1000"}, Shown{20, "1004"}})
    EXPECT_EQ(text(s.row, 2, 5), s.cell + std::string(kV)) << s.row;
  // The last page holds conferences 10002 to 10011. Five digits do not fit, so the first is
  // dropped: 10002 shows as 0002 and 10011 as 0011. The last four digits are enough to tell ten
  // neighbours apart.
  run(Keys{}.ext(scan::kEnd));
  for (const Shown& s : {Shown{11, "0002"}, Shown{20, "0011"}})
    EXPECT_EQ(text(s.row, 2, 5), s.cell + std::string(kV)) << s.row;
}

}  // namespace
}  // namespace kesto::testing
