// The screen model, keyboard, waits and sound through the scripted console.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shared/console/scripted_console.h"

namespace kesto {
namespace {

using ::testing::ElementsAre;

// Drives a ScriptedConsole through printing, scrolling, clearing, keys, waits and tones, then
// reads back its cells, cursor, clock and logs. Each test builds its own console, so every one
// starts from a blank screen, the plain colour and an empty key queue. Rows and columns count from
// 1, up to 25 and 80. The last part covers held writes: a write handed to the console is put off
// until a call that would depend on it, and then done first.
std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Columns 75 to 80 take six of the eight characters; "GH" lands in columns 1 and 2 of row 4, which
// leaves the cursor at column 3.
TEST(ConsoleScreen, TextThatReachesColumn80GoesOnAtTheNextRow) {
  ScriptedConsole con;
  con.locate(3, 75);
  con.print("ABCDEFGH");
  EXPECT_EQ(con.text_at(3, 75, 6), "ABCDEF");
  EXPECT_EQ(con.text_at(4, 1, 3), "GH ");
  EXPECT_EQ(con.row(), 4);
  EXPECT_EQ(con.col(), 3);
}

// Eighty characters fill row 5 exactly, and the line end then moves to row 6 only. If the full row
// and the line end both advanced, "next" would stand on row 7 after an empty row.
TEST(ConsoleScreen, AFullRowWithALineEndAdvancesOneRowOnly) {
  ScriptedConsole con;
  con.locate(5, 1);
  con.print_line(std::string(80, 'x'));
  con.print_line("next");
  EXPECT_EQ(con.text_at(6, 1, 4), "next");
  EXPECT_EQ(con.row(), 7);
}

TEST(ConsoleScreen, ALineEndOnTheBandsLastRowScrollsOnlyTheBand) {
  ScriptedConsole con;
  con.locate(1, 1);
  con.print("title");
  con.locate(20, 1);
  con.print("status");
  con.set_band(2, 19);
  con.locate(2, 1);
  for (int i = 1; i <= 20; ++i) con.print_line("line " + std::to_string(i));
  EXPECT_EQ(con.row_text(1), "title" + spaces(75));
  EXPECT_EQ(con.text_at(2, 1, 7), "line 4 ");
  EXPECT_EQ(con.text_at(18, 1, 7), "line 20");
  EXPECT_EQ(con.text_at(19, 1, 7), spaces(7));  // the last line end scrolled too
  EXPECT_EQ(con.text_at(20, 1, 6), "status");
  EXPECT_EQ(con.row(), 19);
  EXPECT_EQ(con.col(), 1);
}

// The scroll is put off until another character needs the room; otherwise a screen drawn right up
// to its last cell would lose its top row.
TEST(ConsoleScreen, WritingTheBandsLastCellScrollsOnlyWhenMoreFollows) {
  ScriptedConsole con;
  con.locate(25, 80);
  con.print("Z");
  EXPECT_EQ(con.text_at(25, 80, 1), "Z");  // a full last row stays
  con.print("!");
  EXPECT_EQ(con.text_at(24, 80, 1), "Z");
  EXPECT_EQ(con.text_at(25, 1, 2), "! ");
}

TEST(ConsoleScreen, ScrolledInRowIsBlankInTheCurrentColour) {
  ScriptedConsole con;
  con.set_color(14, 1);
  con.locate(25, 1);
  con.print_line("x");
  // Column 40 was never printed to, so its colour can come only from the scroll.
  EXPECT_EQ(con.cell(25, 40), (Cell{' ', 14, 1}));
  EXPECT_EQ(con.text_at(24, 1, 1), "x");
}

TEST(ConsoleScreen, ClearBandLeavesTheOtherRowsAndClearScreenClearsAll) {
  ScriptedConsole con;
  for (int r = 1; r <= 25; ++r) {
    con.locate(r, 1);
    con.print("row");
  }
  con.set_band(2, 19);
  con.set_color(7, 4);
  // Only rows 2 to 19 are blanked, and the cursor goes to the band's top left cell.
  con.clear_band();
  EXPECT_EQ(con.text_at(1, 1, 3), "row");
  EXPECT_EQ(con.text_at(19, 1, 3), "   ");
  EXPECT_EQ(con.cell(10, 10), (Cell{' ', 7, 4}));
  EXPECT_EQ(con.text_at(20, 1, 3), "row");
  EXPECT_EQ(con.row(), 2);
  EXPECT_EQ(con.col(), 1);

  con.set_color(15, 1);
  con.clear_screen();
  // Trailing blanks are left out of the text, so a blank screen is 25 bare line ends.
  EXPECT_EQ(con.screen_text(), std::string(25, '\n'));
  EXPECT_EQ(con.cell(1, 1), (Cell{' ', 15, 1}));
  EXPECT_EQ(con.cell(25, 80), (Cell{' ', 15, 1}));
  EXPECT_EQ(con.row(), 2);  // the band's first row, as DOS does with a band set
}

// Each coordinate is clamped by itself: 99 becomes 80 even though the row was out of range as
// well.
TEST(ConsoleScreen, LocateClampsToTheScreen) {
  ScriptedConsole con;
  con.locate(0, 99);
  EXPECT_EQ(con.row(), 1);
  EXPECT_EQ(con.col(), 80);
  con.locate(30, -4);
  EXPECT_EQ(con.row(), 25);
  EXPECT_EQ(con.col(), 1);
}

TEST(ConsoleScreen, CellsKeepTheirColourWithBlink) {
  ScriptedConsole con;
  con.locate(12, 25);
  con.set_color(14, 0);
  con.print("Up");
  // Foreground 31 is bright white, 15, plus 16 for blinking; the cell must keep all of it.
  con.set_color(31, 4);
  con.print("!");
  EXPECT_EQ(con.cell(12, 25), (Cell{'U', 14, 0}));
  EXPECT_EQ(con.cell(12, 27), (Cell{'!', 31, 4}));
}

TEST(ConsoleScreen, PutWritesInItsColourAndLeavesTheCursorAfterTheText) {
  ScriptedConsole con;
  con.put(7, 3, {14, 4}, "Hi");
  EXPECT_EQ(con.text_at(7, 3, 2), "Hi");
  EXPECT_EQ(con.cell(7, 4).color(), Color(14, 4));
  // The cell after the text keeps the plain colour, although put leaves its own colour set for
  // what is printed next.
  EXPECT_EQ(con.cell(7, 5).color(), kPlainColor);
  EXPECT_EQ(con.col(), 5);
  EXPECT_EQ(con.color(), Color(14, 4));
}

TEST(ConsoleScreen, FillStopsAtColumn80AndLeavesCursorAndColour) {
  ScriptedConsole con;
  con.set_color(2, 0);
  con.locate(1, 1);
  // Ten cells from column 76 would run to column 85; only the five up to column 80 are filled, and
  // row 6 stays untouched.
  con.fill(5, 76, 10, {31, 1}, 0xC4);
  for (int c = 76; c <= 80; ++c) EXPECT_EQ(con.cell(5, c), (Cell{0xC4, 31, 1})) << c;
  EXPECT_EQ(con.cell(6, 1), Cell{});
  EXPECT_EQ(con.row(), 1);
  EXPECT_EQ(con.col(), 1);
  EXPECT_EQ(con.color(), Color(2, 0));
}

TEST(ConsoleScreen, SnapshotShowsCodePage437Glyphs) {
  ScriptedConsole con;
  con.locate(2, 3);
  con.print("\xC9\xCD\xBB \x10 \x82t\x82 \xB0\xDB\x1A");
  // The length counts screen cells, not bytes: these 13 cells take more than 13 bytes as UTF-8.
  EXPECT_EQ(con.text_at(2, 3, 13), "╔═╗ ► été ░█→");
  EXPECT_EQ(con.screen_text(), "\n  ╔═╗ ► été ░█→\n" + std::string(23, '\n'));
}

// Polling and waiting take from the same queue. Once it is empty, wait_key returns nothing instead
// of blocking, so a script that runs out of keys cannot hang a test.
TEST(ConsoleKeys, KeysComeInOrderAndThenTheEndOfInput) {
  ScriptedConsole con;
  con.push_keys("a");
  con.push_extended(scan::kF1);
  EXPECT_EQ(con.poll_key(), Key::plain('a'));
  EXPECT_EQ(con.wait_key(), Key::extended(59));
  EXPECT_EQ(con.poll_key(), std::nullopt);
  EXPECT_EQ(con.wait_key(), std::nullopt);
}

// Codes follow the rows of keys, not the alphabet: a is 30 but z is 44, not 55. Case makes no
// difference, and 0 means there is no code, as for a digit.
TEST(ConsoleKeys, AltScanCodesFollowTheKeyboard) {
  EXPECT_EQ(scan::alt_scan('t'), scan::kAltT);
  EXPECT_EQ(scan::alt_scan('P'), scan::kAltP);
  EXPECT_EQ(scan::alt_scan('d'), scan::kAltD);
  EXPECT_EQ(scan::alt_scan('J'), scan::kAltJ);
  EXPECT_EQ(scan::alt_scan('x'), scan::kAltX);
  EXPECT_EQ(scan::alt_scan('n'), scan::kAltN);
  EXPECT_EQ(scan::alt_scan('M'), scan::kAltM);
  EXPECT_EQ(scan::alt_scan('a'), 30);
  EXPECT_EQ(scan::alt_scan('z'), 44);
  EXPECT_EQ(scan::alt_scan('1'), 0);
}

TEST(ConsoleTime, WaitsRunOnTheVirtualClockAndAKeyEndsThemEarly) {
  ScriptedConsole con;
  con.set_time({2024, 12, 31, 23, 59, 58});
  std::vector<double> hooked;
  con.on_wait([&](double s) { hooked.push_back(s); });
  // Three seconds from 23:59:58 on 31 December must carry through every field, to 00:00:01 on 1
  // January 2025.
  EXPECT_FALSE(con.wait_seconds(3));
  EXPECT_EQ(con.waited_seconds(), 3);
  auto t = con.now();
  EXPECT_EQ(t.year, 2025);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.second, 1);
  con.push_keys("x");
  EXPECT_TRUE(con.wait_seconds(5));
  EXPECT_EQ(con.keys_left(), 0u);  // the key that ended the wait is used up
  EXPECT_EQ(con.waited_seconds(), 3);
  // The hook gets the seconds asked for, so the 5 is there although the key ended that wait before
  // any time passed.
  EXPECT_THAT(hooked, ElementsAre(3, 5));
}

// The clock and the total waited are separate: setting the time restarts the seconds at 0, while
// the total goes on from 2 to 7.
TEST(ConsoleTime, SettingTheClockKeepsTheSecondsWaited) {
  ScriptedConsole con;
  con.wait_seconds(2);
  con.set_time({2024, 6, 1, 8, 0, 0});
  EXPECT_EQ(con.now().second, 0);
  con.wait_seconds(5);
  EXPECT_EQ(con.now().second, 5);
  EXPECT_EQ(con.waited_seconds(), 7);
}

TEST(ConsoleSound, TonesAndBellsAreLogged) {
  ScriptedConsole con;
  con.tone(800, 2);
  con.bell();
  // A bell goes into the same log as a tone of 0 and 0, which keeps its place in the order of
  // sounds.
  EXPECT_THAT(con.tones(), ElementsAre(ToneEvent{800, 2}, ToneEvent{0, 0}));
  EXPECT_EQ(con.bell_count(), 1);
}

// A held write that marks the screen at 1,1, as a count held back would.
struct Mark final : HeldWrite {
  Console& console;
  char mark;
  int written = 0;
  Mark(Console& c, char m) : console(c), mark(m) {}
  // Locate and print are themselves calls that do a held write, so the console must have let go of
  // this one before calling here. A count of exactly 1 in the tests shows that it did.
  void write_held() override {
    ++written;
    console.locate(1, 1);
    console.print(std::string(1, mark));
  }
};

struct HeldCase {
  const char* name;
  std::function<void(Console&)> call;
  // True if the call must do the write first; false if the write must still be held afterwards.
  bool does_the_write;
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldWrites : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldWrites, AreDoneBeforeEveryCallThatWritesReadsWaitsOrShows) {
  ScriptedConsole con;
  con.locate(10, 10);
  Mark mark(con, 'H');
  con.hold(mark);
  GetParam().call(con);
  EXPECT_EQ(mark.written, GetParam().does_the_write ? 1 : 0);
  EXPECT_EQ(con.holds(mark), !GetParam().does_the_write);
  // The console refers to the mark, which is destroyed before it, so a mark still held must be
  // released here. Releasing one already written is allowed.
  con.let_go(mark);
}

// Even calls that only read, such as Row, must do the write, since it moves the cursor and changes
// cells. The clock and the current colour do not depend on it, and 7 on 0 is the colour a new
// console already has.
INSTANTIATE_TEST_SUITE_P(
    Calls, HeldWrites,
    ::testing::Values(HeldCase{"Print", [](Console& c) { c.print("x"); }, true},
                      HeldCase{"Locate", [](Console& c) { c.locate(2, 2); }, true},
                      HeldCase{"Cell", [](Console& c) { (void)c.cell(1, 1); }, true},
                      HeldCase{"Row", [](Console& c) { (void)c.row(); }, true},
                      HeldCase{"Fill", [](Console& c) { c.fill(3, 1, 5, kPlainColor); }, true},
                      HeldCase{"ClearScreen", [](Console& c) { c.clear_screen(); }, true},
                      HeldCase{"SetBand", [](Console& c) { c.set_band(2, 24); }, true},
                      HeldCase{"Wait", [](Console& c) { c.wait_seconds(1); }, true},
                      HeldCase{"WaitKey", [](Console& c) { c.wait_key(); }, true},
                      HeldCase{"Bell", [](Console& c) { c.bell(); }, true},
                      HeldCase{"Present", [](Console& c) { c.present(); }, true},
                      HeldCase{"NewColour", [](Console& c) { c.set_color(14, 1); }, true},
                      // The write is done in the colour it was held in.
                      HeldCase{"SameColour", [](Console& c) { c.set_color(7, 0); }, false},
                      HeldCase{"Clock", [](Console& c) { (void)c.now(); }, false},
                      HeldCase{"Colour", [](Console& c) { (void)c.color(); }, false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(HeldWrites, ANewOneIsHeldOnlyAfterTheOldOneIsDone) {
  ScriptedConsole con;
  Mark first(con, '1'), second(con, '2');
  con.hold(first);
  // Only one write is held at a time, so this call makes the first mark write its '1'.
  con.hold(second);
  EXPECT_EQ(first.written, 1);
  // Reading the cell does the second write, which puts '2' over the '1'; the count on the next
  // line relies on this read.
  EXPECT_EQ(con.cell(1, 1).ch, '2');
  EXPECT_EQ(second.written, 1);
  con.hold(first);
  // Letting go drops the write without doing it, so the cell keeps its '2' and the first count
  // stays at 1.
  con.let_go(first);  // its holder wrote it itself
  EXPECT_EQ(con.cell(1, 1).ch, '2');
  EXPECT_EQ(first.written, 1);
}

}  // namespace
}  // namespace kesto
