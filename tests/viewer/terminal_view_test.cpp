// The view: which lines each key shows, on the scripted console.
#include "viewer/terminal_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/console/scripted_console.h"
#include "tests/support/scripted_run.h"
#include "tests/viewer/display_text.h"
#include "viewer/display_file.h"
#include "viewer/pager.h"

namespace kesto::viewer::testing {
namespace {

// Both ends count, so numbered_lines(1, 30) gives 30 lines. In kPagedFile the number in the text
// is one more than the line's index, which counts from 0.
std::string numbered_lines(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) out += "line " + std::to_string(i) + "\r\n";
  return out;
}

// For a text that is empty or all blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, so
// the whole text is erased.
std::string without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// 30 lines and a @MORE@, 10 more lines, then a cleared screen of 30 lines.
const std::string kPagedFile =
    "@POFF@" + numbered_lines(1, 30) + "@MORE@" + numbered_lines(31, 40) + "@CLS@" + numbered_lines(41, 70);

enum class Step { kGoOn, kPageDown, kPageUp, kHome, kEnd };

struct PagerCase {
  const char* name;
  std::string file;
  std::vector<Step> steps;
  View shown;
  friend void PrintTo(const PagerCase& c, std::ostream* os) { *os << c.name; }
};

// The clear in kPagedFile lies before index 40, and no view here spans it. Page down from {0, 24}
// therefore gives only 16 lines, {24, 40}. Page up from {46, 70} would reach top 22 but is held at
// 40; only from top 40 does it go back over the clear, to {16, 40}. Without @POFF@, 60 lines
// prompt after 24 and 48, and the last view overlaps the one before it to fill the screen: {36,
// 60}.
const PagerCase kPagerCases[] = {
    {"StartsAtTheFirstPromptWithTheScreenAboveIt", kPagedFile, {}, {6, 30, 0}},
    {"GoesOnToTheEndAfterTheLastPrompt", kPagedFile, {Step::kGoOn}, {46, 70, std::nullopt}},
    {"EndShowsTheLastScreenOnly", kPagedFile, {Step::kEnd}, {46, 70, std::nullopt}},
    {"HomeShowsTheTop", kPagedFile, {Step::kGoOn, Step::kHome}, {0, 24, std::nullopt}},
    {"PageDownStopsAtAClear", kPagedFile, {Step::kHome, Step::kPageDown}, {24, 40, std::nullopt}},
    {"PageDownAfterAClear", kPagedFile, {Step::kHome, Step::kPageDown, Step::kPageDown}, {40, 64, std::nullopt}},
    {"PageDownAtTheEndStays", kPagedFile, {Step::kEnd, Step::kPageDown}, {46, 70, std::nullopt}},
    {"PageUpDoesNotCrossAClear", kPagedFile, {Step::kEnd, Step::kPageUp}, {40, 64, std::nullopt}},
    {"PageUpBackOverAClear",
     kPagedFile,
     {Step::kHome, Step::kPageDown, Step::kPageDown, Step::kPageUp},
     {16, 40, std::nullopt}},
    {"PageUpAtTheTopStays", kPagedFile, {Step::kPageUp, Step::kPageUp}, {0, 24, std::nullopt}},
    {"GoOnAfterScrollingFindsTheNextPrompt", kPagedFile, {Step::kHome, Step::kGoOn}, {6, 30, 0}},
    {"AutomaticPromptsEveryScreen", numbered_lines(1, 60), {Step::kGoOn}, {24, 48, 1}},
    {"EndOfAutomaticPrompts", numbered_lines(1, 60), {Step::kGoOn, Step::kGoOn}, {36, 60, std::nullopt}},
    {"PromptAfterTextShowsItsLine", "ab@MORE@cd", {}, {0, 1, 0}},
    {"ShortFileWithoutPrompts", "a\r\nb\r\n", {}, {0, 2, std::nullopt}},
    {"EmptyFile", "", {Step::kPageDown, Step::kPageUp, Step::kGoOn}, {0, 0, std::nullopt}},
};

class PagerTest : public ::testing::TestWithParam<PagerCase> {};

TEST_P(PagerTest, ShowsTheLines) {
  ScreenLines lines = interpret(GetParam().file, kMacros);
  Pager pager(lines);
  View view = pager.first();
  // Go on and the page steps start from the view the step before them left; home and end take no
  // view, so what came before does not matter to them.
  for (Step step : GetParam().steps) {
    switch (step) {
      case Step::kGoOn: view = pager.go_on(view); break;
      case Step::kPageDown: view = pager.page_down(view); break;
      case Step::kPageUp: view = pager.page_up(view); break;
      case Step::kHome: view = pager.home(); break;
      case Step::kEnd: view = pager.end(); break;
    }
  }
  EXPECT_EQ(view.top, GetParam().shown.top);
  EXPECT_EQ(view.end, GetParam().shown.end);
  EXPECT_EQ(view.prompt, GetParam().shown.prompt);
}

INSTANTIATE_TEST_SUITE_P(Keys, PagerTest, ::testing::ValuesIn(kPagerCases), kesto::testing::CaseName());

class ViewOnConsole : public ::testing::Test {
 protected:
  // show_display returns only when the view is over, so a test must script its keys before calling
  // this. Afterwards the console still holds the last screen for the checks.
  void show(const std::string& file) {
    lines_ = interpret(file, kMacros);
    show_display(console_, lines_, "CNFN");
  }
  std::string row(int r) const { return without_trailing_blanks(console_.row_text(r)); }
  ScriptedConsole console_;
  ScreenLines lines_;
};

TEST_F(ViewOnConsole, FirstScreenIsTheCallersAtTheFirstPrompt) {
  show(kPagedFile);
  // Console rows count from 1: the 24 lines of view {6, 30} fill rows 1 to 24, and row 25 is kept
  // for the status.
  EXPECT_EQ(row(1), "line 7");
  EXPECT_EQ(row(24), "line 30");
  EXPECT_EQ(row(25), " More? (any key) go on, (Q)uit                              PgUp PgDn Home End");
  EXPECT_EQ(console_.cell(25, 2).color(), Color(0, 7));
}

TEST_F(ViewOnConsole, AnyKeyGoesOnAndTheEndSaysSo) {
  // The space leaves the file's only @MORE@, so the view goes on to {46, 70}; the status row
  // counts lines from 1, hence 47-70.
  console_.push_keys(" ");
  show(kPagedFile);
  EXPECT_EQ(row(1), "line 47");
  EXPECT_EQ(row(24), "line 70");
  EXPECT_EQ(row(25), " CNFN  lines 47-70 of 70 (end), (Q)uit                      PgUp PgDn Home End");
}

TEST_F(ViewOnConsole, ScrollKeysAndAClearedScreen) {
  console_.push_extended(scan::kHome);
  console_.push_extended(scan::kPgDn);
  show(kPagedFile);
  EXPECT_EQ(row(1), "line 25");
  EXPECT_EQ(row(16), "line 40");
  EXPECT_EQ(row(17), "");  // the next lines are on a cleared screen
  EXPECT_EQ(row(25).substr(0, 31), " CNFN  lines 25-40 of 70, (Q)ui");
}

TEST_F(ViewOnConsole, QAndEscEndTheView) {
  for (std::string key : {"q", "Q", "\x1b"}) {
    ScriptedConsole console;
    console.push_keys(key);
    console.push_extended(scan::kEnd);
    ScreenLines lines = interpret(kPagedFile, kMacros);
    show_display(console, lines, "CNFN");
    EXPECT_EQ(console.keys_left(), 1u) << key;
    EXPECT_EQ(without_trailing_blanks(console.row_text(1)), "line 7") << key;
  }
}

// The file comes in pieces, as kestov reads it.
class ViewWhileReading : public ::testing::Test {
 protected:
  // Each call of the reader feeds one piece of 64 bytes; the call after the last piece finishes
  // the interpreter and returns false. The size check must come before substr, which throws for a
  // start past the end: the file's 638 bytes take ten pieces, so at ends at 640.
  void show() {
    DisplayInterpreter interpreter(kMacros, lines_);
    std::size_t at = 0;
    show_display(console_, lines_, "CNFN", [&] {
      if (at >= kPagedFile.size()) {
        interpreter.finish();
        return false;
      }
      interpreter.feed(std::string_view(kPagedFile).substr(at, 64));
      at += 64;
      ++pieces_read_;
      return true;
    });
  }
  ScriptedConsole console_;
  ScreenLines lines_;
  int pieces_read_ = 0;
};

TEST_F(ViewWhileReading, QuitOnTheFirstScreenLeavesTheRestUnread) {
  console_.push_keys("q");
  show();
  EXPECT_EQ(without_trailing_blanks(console_.row_text(24)), "line 30");
  // The @MORE@ ends at byte 273, inside the fifth piece. 638 / 64 rounds down to 9, so at most
  // eight of the ten pieces may have been read.
  EXPECT_LT(pieces_read_, static_cast<int>(kPagedFile.size() / 64));
}

TEST_F(ViewWhileReading, OtherKeysHaveTheWholeFile) {
  console_.push_keys(" ");
  show();
  EXPECT_EQ(without_trailing_blanks(console_.row_text(24)), "line 70");
  // Pieces end in the middle of lines, and the count shows that this neither splits a line in two
  // nor loses one.
  EXPECT_EQ(lines_.size(), 70u);
}

// Only the first lines are kept; the last row says when the rest is not shown.
TEST(CutView, TheLastRowSaysTheRestIsNotShown) {
  ScreenLines lines(50);
  DisplayInterpreter interpreter(kMacros, lines);
  interpreter.feed(kPagedFile);
  interpreter.finish();
  ASSERT_TRUE(lines.cut());
  ASSERT_EQ(lines.size(), 50u);
  ScriptedConsole console;
  console.push_extended(scan::kHome);
  console.push_extended(scan::kEnd);
  show_display(console, lines, "CNFN");
  EXPECT_EQ(without_trailing_blanks(console.row_text(1)), "line 41");
  EXPECT_EQ(without_trailing_blanks(console.row_text(10)), "line 50");
  EXPECT_EQ(without_trailing_blanks(console.row_text(25)),
            " CNFN  lines 41-50, the rest is not shown, (Q)uit           PgUp PgDn Home End");
  // A second console with Home alone ends on the top view, where the plus in 50+ tells that the
  // file has more lines than were kept.
  ScriptedConsole top;
  top.push_extended(scan::kHome);
  show_display(top, lines, "CNFN");
  EXPECT_EQ(top.row_text(25).substr(0, 32), " CNFN  lines 1-24 of 50+, (Q)uit");
}

TEST_F(ViewOnConsole, CellsInTheirColoursAndAFullRow) {
  // The digits after @X are background and foreground: 1F gives 15 on 1. In 8C the high bit of the
  // background means blink, kept as 16 added to the foreground: 12 + 16 = 28 on 0.
  show("@X1Fab@X8Ccd@X07\xB3\r\n" + std::string(80, '\xC4'));
  EXPECT_EQ(console_.cell(1, 1), (Cell{'a', 15, 1}));
  EXPECT_EQ(console_.cell(1, 3), (Cell{'c', 28, 0}));
  EXPECT_EQ(console_.cell(1, 5), (Cell{0xB3, 7, 0}));
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "─";
  EXPECT_EQ(row(2), rule);
  // The 80 characters end in the last column, and the full row must not spill into the next one.
  EXPECT_EQ(row(3), "");
}

}  // namespace
}  // namespace kesto::viewer::testing
