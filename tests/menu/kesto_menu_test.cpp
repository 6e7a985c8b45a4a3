// The menu's flow on the scripted console: its one screen, every key, the
// level question and what the sysop is told when a program fails. (In the
// system's words of errno and signals: posix/kesto_menu_failures_test.cpp.)
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/menu/menu_run.h"
#include "tests/menu/menu_screen.h"

namespace kesto::menu::testing {
namespace {

using kesto::testing::CaseName;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds key strings to the menu and checks which programs it would start, its exit status, its
// tones and every cell of the screen. MenuRun queues the keys and hands the menu a starter that
// records each argument list and the screen at that moment, then returns the next prepared
// outcome, or a clean end when there is none. The end of the key string is the end of input, so a
// run that is still waiting for a key then finishes with status 1.
const std::string kLevelQuestion = "Enter Security Level for CNFNxx, or <ENTER> for regular CNFN: ? ";

TEST(MenuScreen, ShowsTheFiveEntriesAndThePromptOnACleanScreen) {
  MenuRun menu;
  menu.run();
  EXPECT_EQ(menu.status, 1);  // no key came
  expect_screen(menu.end, kMenuScreen);
}

// The text put on the screen beforehand must survive alone, which shows that the menu neither
// cleared nor drew. The C still in the queue shows that no key was read.
TEST(MenuScreen, AnyArgumentEndsAtOnceShowingNothing) {
  MenuRun menu("C");
  menu.console.put(1, 1, {14, 1}, "before");
  menu.run({"/R"});
  EXPECT_EQ(menu.status, 0);
  expect_screen(menu.end, {{1, 1, "before", {14, 1}}});
  EXPECT_EQ(menu.console.keys_left(), 1u);
  EXPECT_THAT(menu.starter.started, IsEmpty());
}

// The sweep, tone by tone: 350 Hz up in steps of 55 while not above 1255.
const std::vector<ToneEvent> kSweep = {{350, 0.15},  {405, 0.15},  {460, 0.15},  {515, 0.15},  {570, 0.15}, {625, 0.15},
                                       {680, 0.15},  {735, 0.15},  {790, 0.15},  {845, 0.15},  {900, 0.15}, {955, 0.15},
                                       {1010, 0.15}, {1065, 0.15}, {1120, 0.15}, {1175, 0.15}, {1230, 0.15}};

// The defaults describe a key that starts nothing, makes no sound and ends the menu with 0. The
// expected programs are listed in order with their full argument lists.
struct KeyCase {
  const char* name;
  std::string keys;       // plain keys, then the end of input
  int extended_scan = 0;  // or this extended key alone
  std::vector<Argv> started{};
  bool sweep = false;
  int status = 0;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class MenuKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKey, StartsItsProgramOrEnds) {
  const KeyCase& c = GetParam();
  MenuRun menu(c.keys);
  // The extended key goes in behind the plain ones, so a case that wants it read first leaves keys
  // empty.
  if (c.extended_scan != 0) menu.console.push_extended(static_cast<std::uint8_t>(c.extended_scan));
  menu.run();
  EXPECT_EQ(menu.starter.started, c.started);
  EXPECT_EQ(menu.status, c.status);
  // The tones are compared in both directions: a case without the sweep must be silent, and one
  // with it must play it exactly once.
  EXPECT_EQ(menu.console.tones(), c.sweep ? kSweep : std::vector<ToneEvent>{});
  // After a program the menu is drawn again from a cleared screen.
  expect_screen(menu.end, kMenuScreen);
}

// A key that is no choice plays the sweep and then ends the menu with 0. The C in "ZC" and "xC"
// proves the end, as kestoc would be recorded if that key were still read. R needs an Enter after
// it to answer the level question, so "CEUR\rCx" makes five starts before x ends the menu.
INSTANTIATE_TEST_SUITE_P(
    EveryKey, MenuKey,
    ::testing::Values(KeyCase{.name = "UpperC", .keys = "CX", .started = {{"kestoc"}}},
                      KeyCase{.name = "LowerC", .keys = "cx", .started = {{"kestoc"}}},
                      KeyCase{.name = "UpperE", .keys = "EX", .started = {{"kestoe"}}},
                      KeyCase{.name = "LowerE", .keys = "ex", .started = {{"kestoe"}}},
                      KeyCase{.name = "UpperU", .keys = "UX", .started = {{"kestou"}}},
                      KeyCase{.name = "LowerU", .keys = "ux", .started = {{"kestou"}}},
                      KeyCase{.name = "UpperR", .keys = "R\rX", .started = {{"kestor"}}},
                      KeyCase{.name = "LowerR", .keys = "r\rx", .started = {{"kestor"}}},
                      KeyCase{.name = "UpperX", .keys = "X", .started = {}},
                      KeyCase{.name = "LowerX", .keys = "xC", .started = {}},
                      KeyCase{.name = "EachInTurn",
                              .keys = "CEUR\rCx",
                              .started = {{"kestoc"}, {"kestoe"}, {"kestou"}, {"kestor"}, {"kestoc"}}},
                      KeyCase{.name = "UpperZ", .keys = "ZC", .started = {}, .sweep = true},
                      KeyCase{.name = "LowerZ", .keys = "z", .started = {}, .sweep = true},
                      KeyCase{.name = "Digit", .keys = "1", .started = {}, .sweep = true},
                      KeyCase{.name = "Enter", .keys = "\r", .started = {}, .sweep = true},
                      KeyCase{.name = "Esc", .keys = "\x1b", .started = {}, .sweep = true},
                      KeyCase{.name = "Blank", .keys = " ", .started = {}, .sweep = true},
                      KeyCase{.name = "FunctionKey", .keys = "", .extended_scan = 59, .started = {}, .sweep = true},
                      KeyCase{.name = "AfterAProgram", .keys = "UZ", .started = {{"kestou"}}, .sweep = true},
                      KeyCase{.name = "InputEndsAfterAProgram", .keys = "C", .started = {{"kestoc"}}, .status = 1}),
    CaseName());

struct LevelCase {
  const char* name;
  std::string typed;  // the lines after R, each ended with Enter
  Argv started;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class ReportLevel : public ::testing::TestWithParam<LevelCase> {};

// R opens the question, the typed lines answer it and the X ends the redrawn menu. ElementsAre
// with one element also demands that only one program was started, even when a first line was
// refused.
TEST_P(ReportLevel, IsPassedWhenAboveZeroInItsShortestText) {
  const LevelCase& c = GetParam();
  MenuRun menu("R" + c.typed + "X");
  menu.run();
  ASSERT_THAT(menu.starter.started, ElementsAre(c.started));
  EXPECT_EQ(menu.status, 0);
  expect_screen(menu.end, kMenuScreen);
}

// The level is held as a single and written with at most seven significant digits, so 123456789
// becomes 123456800 and 10000001 becomes 10000000. A level too small for a single turns into 0 and
// is left out, just like a zero or a negative one. One too large is passed as the largest single,
// 3402823 followed by 32 zeros.
INSTANTIATE_TEST_SUITE_P(
    Levels, ReportLevel,
    ::testing::Values(LevelCase{"Ten", "10\r", {"kestor", "10"}}, LevelCase{"EnterAlone", "\r", {"kestor"}},
                      LevelCase{"Zero", "0\r", {"kestor"}}, LevelCase{"Negative", "-5\r", {"kestor"}},
                      LevelCase{"Fraction", "10.5\r", {"kestor", "10.5"}},
                      LevelCase{"Exponent", "1e3\r", {"kestor", "1000"}},
                      LevelCase{"TextThenNumber", "ten\r20\r", {"kestor", "20"}},
                      LevelCase{"BlanksAround", "  7  \r", {"kestor", "7"}},
                      // Single precision: 10.1 is 10.10000038 as a single.
                      LevelCase{"SingleFraction", "10.1\r", {"kestor", "10.1"}},
                      LevelCase{"SevenDigits", "123456789\r", {"kestor", "123456800"}},
                      LevelCase{"EightDigitWhole", "10000001\r", {"kestor", "10000000"}},
                      LevelCase{"Small", "0.000125\r", {"kestor", "0.000125"}},
                      LevelCase{"BelowTheSmallestSingle", "1e-50\r", {"kestor"}},
                      LevelCase{
                          "BeyondTheLargestSingle", "1e39\r", {"kestor", "340282300000000000000000000000000000000"}}),
    CaseName());

// The screen is the one saved when kestor was started, because the menu is redrawn afterwards and
// the question is gone. The first question stands at column 7, while the message and the repeated
// question begin at column 1 of the rows below.
TEST(ReportLevelQuestion, IsAskedOnRowTwentyAndAskedAgainAfterText) {
  MenuRun menu("Rabc\r12\rX");
  menu.run();
  ASSERT_EQ(menu.starter.screens.size(), 1u);
  expect_screen(menu.starter.screens[0], menu_with({
                                             {20, 7, kLevelQuestion + "abc", {7, 0}},
                                             {21, 1, "Redo from start", {7, 0}},
                                             {22, 1, kLevelQuestion + "12", {7, 0}},
                                         }));
}

// The 1 has no Enter after it, so it is not yet an answer and must not start kestor with level 1.
TEST(ReportLevelQuestion, InputEndingThereStartsNothing) {
  MenuRun menu("R1");
  menu.run();
  EXPECT_EQ(menu.status, 1);
  EXPECT_THAT(menu.starter.started, IsEmpty());
}

class ProgramFailure : public ::testing::TestWithParam<FailureCase> {};

// The helper runs each case twice: once with the input ending while the message stands, and once
// with C and X behind it to show that the next key is not swallowed.
TEST_P(ProgramFailure, IsSaidOnRowTwentyTwoOfTheRedrawnMenuUntilTheNextKey) { expect_failure_said(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ProgramFailure,
    ::testing::Values(
        FailureCase{"NonZeroStatus", 'R', {ProgramOutcome::Kind::kExited, 1}, "kestor ended with status 1"},
        // A start error the system has no words for.
        FailureCase{
            "UnknownStartError", 'C', {ProgramOutcome::Kind::kNotStarted, -1}, "Could not start kestoc: error -1"}),
    CaseName());

// A line returned with the outcome takes the place of the "ended with status" text. It is also
// shown when the program ended with 0, where an outcome without a line leaves the menu plain.
TEST(ProgramOutcomeLine, IsSaidInsteadOfTheStatusAndTheNextKeyActs) {
  const std::string line = "kestou: opening KESTO.CFG: No such file or directory (error 53)";
  const std::string exited_clean_line = "kestor: C:\\PCB\\GEN\\CNFN written (2 conferences, 1,234 bytes)";
  MenuRun menu("U", {{ProgramOutcome::Kind::kExited, 1, line}});
  menu.run();
  expect_screen(menu.end, menu_with({{22, 7, line, {12, 0}}}));

  // The Enter answers the level question, and no key follows it, so the line is still on the
  // screen when the input ends.
  MenuRun report("R\r", {{ProgramOutcome::Kind::kExited, 0, exited_clean_line}});
  report.run();
  expect_screen(report.end, menu_with({{22, 7, exited_clean_line, {12, 0}}}));

  // X right after the line ends the menu, as it does on a menu without one.
  MenuRun left("UX", {{ProgramOutcome::Kind::kExited, 1, line}});
  left.run();
  EXPECT_EQ(left.status, 0);
  EXPECT_EQ(left.starter.started.size(), 1u);
  expect_screen(left.end, kMenuScreen);
}

// From column 7 the first row has room for 74 characters and the next two rows for 80 each, so 234
// of the 300 are shown and 66 are dropped. The row below must stay blank, which expect_screen
// checks because it compares the unlisted cells as well.
TEST(ProgramOutcomeLine, TooLongForItsRowsIsCutBeforeTheLastRow) {
  const std::string line(300, 'x');
  MenuRun menu("E", {{ProgramOutcome::Kind::kExited, 1, line}});
  menu.run();
  expect_screen(menu.end, menu_with({{22, 7, std::string(74, 'x'), {12, 0}},
                                     {23, 1, std::string(80, 'x'), {12, 0}},
                                     {24, 1, std::string(80, 'x'), {12, 0}}}));
}

}  // namespace
}  // namespace kesto::menu::testing
