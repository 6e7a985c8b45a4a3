// The display-file rules: colour codes, macros, line ends, damaged codes,
// Ctrl-Z and more-prompts, checked on small files and on a colour test sheet
// written by someone else.
#include "viewer/display_interpreter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scripted_run.h"
#include "tests/viewer/display_text.h"

namespace kesto::viewer::testing {
namespace {

using Lines = std::vector<std::string>;
using kesto::testing::CaseName;

// The background and blink each first digit 0-F selects, written out.
constexpr int kBackground[16] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7};
// Digits 8-F take the backgrounds of 0-7 again and add blink, so C is background 4, blinking.
constexpr bool kBlinks[16] = {false, false, false, false, false, false, false, false,
                              true,  true,  true,  true,  true,  true,  true,  true};

// Runs the 254 codes that name a colour, in capitals and in small letters. For high 12 and low 7
// the file is "@XC7#", and its one cell must be '#' on background 4 with foreground 7 + 16 = 23.
TEST(ColourCodes, EveryCodeSetsItsBackgroundBlinkAndForeground) {
  for (int high = 0; high < 16; ++high) {
    for (int low = 0; low < 16; ++low) {
      if ((high == 0 && low == 0) || (high == 15 && low == 15)) continue;  // save and restore
      for (std::string_view digits : {"@X0123456789ABCDEF", "@x0123456789abcdef"}) {
        // The first two characters are the code's own "@X" or "@x", so the digit of value n stands
        // at index 2 + n.
        std::string code = std::string(digits.substr(0, 2)) + digits[2 + high] + digits[2 + low];
        ScreenLines lines = interpret(code + "#", kMacros);
        // These two checks stop the test on failure, because the cell read below them would
        // otherwise lie outside the line.
        ASSERT_EQ(lines.size(), 1u) << code;
        ASSERT_EQ(lines.cells(0).size(), 1u) << code;
        const Cell cell = lines.cells(0)[0];
        EXPECT_EQ(cell.ch, '#') << code;
        EXPECT_EQ(cell.bg, kBackground[high]) << code;
        // A cell has no blink field of its own here: blink is 16 added to the foreground, which
        // then runs from 0 to 31.
        EXPECT_EQ(cell.fg, low + (kBlinks[high] ? 16 : 0)) << code;
      }
    }
  }
}

// One file and the colours expected, two hex digits a cell with a blank between cells, as
// colours() writes them. PrintTo makes a failure show the case's name instead of its raw bytes.
struct ColourCase {
  const char* name;
  std::string file;
  std::string colours;  // of the first line's cells
  friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};

// In RestoreGoesBackToTheSaved, @X1E sets the colour, @X00 saves it and leaves it on, so a is 1E;
// b is 4F, and @XFF brings 1E back for c. With nothing saved, @XFF gives 07. The time macro
// becomes the five characters 09:15, hence five cells of 2E.
const ColourCase kColourCases[] = {
    {"BrightWhiteOnBlue", "@X1Fa", "1F"},
    {"BrightWhiteOnBlinkingBlack", "@X8Fa", "8F"},
    {"GreyOnBlinkingRed", "@XC7a", "C7"},
    {"PlainBeforeAnyCode", "ab", "07 07"},
    {"CodeTakesNoRoom", "a@X4Eb", "07 4E"},
    {"SaveKeepsTheColour", "@X1Ea@X00b", "1E 1E"},
    {"RestoreGoesBackToTheSaved", "@X1E@X00a@X4Fb@XFFc", "1E 4F 1E"},
    {"RestoreWithoutSaveIsPlain", "@X4Fa@XFFb", "4F 07"},
    {"SavedColourIsTheLastSaved", "@X1E@X00@X2A@X00@X4Fa@XffB", "4F 2A"},
    {"ColourGoesOnOverLineEnds", "@X1F\r\na", "1F"},
    {"MacroTextInTheCurrentColour", "@X2E@SYSTIME@", "2E 2E 2E 2E 2E"},
};

class ColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourTest, CellsGetTheirColours) {
  ScreenLines lines = interpret(GetParam().file, kMacros);
  ASSERT_GE(lines.size(), 1u);
  // The last line is compared, since ColourGoesOnOverLineEnds has an empty first line and its
  // letter on the second. The check above keeps size() - 1 from wrapping round when there are no
  // lines.
  EXPECT_EQ(colours(lines, lines.size() - 1), GetParam().colours);
}

INSTANTIATE_TEST_SUITE_P(Codes, ColourTest, ::testing::ValuesIn(kColourCases), CaseName());

struct TextCase {
  const char* name;
  std::string file;
  Lines shown;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

// Text after \x1A is a separate literal where it starts with a hex digit, because the escape would
// take that digit in. In AtSignAlone the first of two @ signs is shown and the second opens the
// code. In the tab case ab fills columns 1 and 2, so six blanks bring c to column 9. Eighty
// characters and a line end make one line, with no empty line after it.
const TextCase kTextCases[] = {
    {"DateAndTimeFilled", "Date: @SYSDATE@ Time: @SYSTIME@", {"Date: 12-24-26 Time: 09:15"}},
    {"PagingCodesTakeNoRoom", "@POFF@a@PON@b@MORE@c", {"abc"}},
    {"OtherMacrosAsWritten", "@USER@ @sysdate@ @Cls@", {"@USER@ @sysdate@ @Cls@"}},
    {"AtSignAlone", "a@b @ @@X1Fc", {"a@b @ @c"}},
    {"ColourCodeWithOneHexDigit", "@X1Gx @XG1y", {"@X1Gx @XG1y"}},
    {"ColourCodeCutByTheEnd", "a@X1", {"a@X1"}},
    {"ColourCodeWithNoDigitAtTheEnd", "a@X", {"a@X"}},
    {"AtSignAtTheEnd", "a@", {"a@"}},
    {"MacroCutByTheEnd", "a@SYSDA", {"a@SYSDA"}},
    {"MacroCutByALineEnd", "@MORE\r\n@", {"@MORE", "@"}},
    {"CtrlZEndsTheFile",
     "ab\r\ncd\x1A"
     "ef\r\ngh",
     {"ab", "cd"}},
    {"CtrlZInsideACode",
     "a@X1\x1A"
     "F",
     {"a@X1"}},
    {"CrLfAndBareLf", "a\r\nb\nc\r\n", {"a", "b", "c"}},
    {"EmptyLinesKept", "\r\n\r\na", {"", "", "a"}},
    {"LastLineWithoutLineEnd", "a\r\nb", {"a", "b"}},
    {"BareCrWritesOverTheLine", "abcd\rXY\r\n", {"XYcd"}},
    {"TabToTheNextEighthColumn", "ab\tc", {"ab      c"}},
    {"Cp437Glyphs", "\x01\x03\xB3\xC4\xDB\xE1", {"☺♥│─█ß"}},
    {"LongLineWrapsAt80", std::string(85, 'x'), {std::string(80, 'x'), "xxxxx"}},
    {"FullLineThenLineEndMakesOneLine", std::string(80, 'y') + "\r\nz", {std::string(80, 'y'), "z"}},
    {"ClearStartsANewLine", "ab@CLS@cd", {"ab", "cd"}},
    {"EmptyFile", "", {}},
};

class TextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTest, ShownAsACallerSeesIt) { EXPECT_EQ(texts_of(GetParam().file), GetParam().shown); }

// The file given in pieces of every size gives the same screen: codes cut
// between two pieces are joined.
TEST_P(TextTest, SameInPiecesOfAnySize) {
  const std::string& file = GetParam().file;
  // The date macro is nine characters long and starts at offset 6 in DateAndTimeFilled, so each of
  // these piece sizes cuts it at least once.
  for (std::size_t piece = 1; piece <= 10; ++piece) {
    ScreenLines lines;
    // The interpreter writes into lines as it is fed, so lines is declared first and outlives it.
    DisplayInterpreter interpreter(kMacros, lines);
    for (std::size_t at = 0; at < file.size(); at += piece) interpreter.feed(std::string_view(file).substr(at, piece));
    // A file that ends in "@X1" leaves open whether another digit will come. This call says that
    // the input is over, so what was held back must appear as text.
    interpreter.finish();
    EXPECT_EQ(texts(lines), GetParam().shown) << "pieces of " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, TextTest, ::testing::ValuesIn(kTextCases), CaseName());

TEST(ClearScreen, MarksTheFirstLineAfterIt) {
  ScreenLines lines = interpret("a\r\n@X07@CLS@@POFF@b\r\nc\r\n@MORE@@CLS@\r\nd", kMacros);
  // The loop below indexes expected by line, so the number of lines has to be right first.
  ASSERT_EQ(texts(lines), (Lines{"a", "b", "c", "", "d"}));
  const std::vector<bool> expected = {false, true, false, true, false};
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines.after_clear(i), expected[i]) << i;
  EXPECT_EQ(lines.screen_start(0), 0u);
  EXPECT_EQ(lines.screen_start(2), 1u);
  EXPECT_EQ(lines.screen_start(4), 3u);
}

// Both ends are included, and from greater than to gives an empty string. The lines are far
// shorter than 80 characters, so each takes one row.
std::string numbered_lines(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) out += "line " + std::to_string(i) + "\r\n";
  return out;
}

// A prompt is written as the line it stands on, from 0, the cells before it on that line, and
// whether it came from a full screen (true) or from @MORE@ (false). "ab@MORE@cd" gives {0, 2,
// false}.
struct PromptCase {
  const char* name;
  std::string file;
  std::vector<MorePrompt> prompts;
  friend void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }
};

const PromptCase kPromptCases[] = {
    // 24 lines fill a screen above the prompt's row.
    {"AutomaticAfterEachFullScreen", numbered_lines(1, 60), {{24, 0, true}, {48, 0, true}}},
    {"NoneForExactlyOneScreen", numbered_lines(1, 24), {}},
    {"NoneWithPromptsOff", "@POFF@" + numbered_lines(1, 60), {}},
    {"BackOnCountsFromThePrompt",
     "@POFF@" + numbered_lines(1, 30) + "@PON@" + numbered_lines(31, 60),
     {{30, 0, true}, {54, 0, true}}},
    {"MoreAtALineStart", "@POFF@" + numbered_lines(1, 5) + "@MORE@" + numbered_lines(6, 7), {{5, 0, false}}},
    {"MoreAfterText", "ab@MORE@cd", {{0, 2, false}}},
    {"MoreWithPromptsOnRestartsTheCount",
     numbered_lines(1, 10) + "@MORE@" + numbered_lines(11, 40),
     {{10, 0, false}, {34, 0, true}}},
    {"ClearRestartsTheCount", numbered_lines(1, 20) + "@CLS@" + numbered_lines(21, 44), {}},
    {"WrappedLinesCountAsRows", std::string(80 * 24, 'w') + "x", {{24, 0, true}}},
    {"MoreAtTheEnd", "a\r\n@MORE@", {{1, 0, false}}},
};

class PromptTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(PromptTest, StopsWhereACallerWouldBeAsked) {
  // The whole list is compared, so a prompt too many fails as well as one missing.
  EXPECT_EQ(interpret(GetParam().file, kMacros).prompts(), GetParam().prompts);
}

INSTANTIATE_TEST_SUITE_P(Paging, PromptTest, ::testing::ValuesIn(kPromptCases), CaseName());

// The RetroTxt author's sheet of every background and foreground digit.
class ColourSheet : public ::testing::Test {
 protected:
  // The file is opened as binary so that its line ends and bytes above 127 reach the interpreter
  // unchanged. A failed ASSERT here keeps the test's body from running on an empty sheet.
  void SetUp() override {
    std::ifstream in(std::string(KESTO_SOURCE_DIR) + "/tests/viewer/data/bbs-pcboard.txt", std::ios::binary);
    ASSERT_TRUE(in) << "colour sheet missing";
    lines_ = interpret(std::string(std::istreambuf_iterator<char>(in), {}), kMacros);
    shown_ = texts(lines_);
  }
  // The colours of `count` cells from `col` (from 1) of the line that starts with `start`.
  std::string colours_at(const std::string& start, int col, int count) {
    for (std::size_t i = 0; i < shown_.size(); ++i) {
      if (shown_[i].rfind(start, 0) != 0) continue;
      std::string all = colours(lines_, i);
      // A cell takes three characters with its blank, and the last blank is dropped: column 5,
      // count 1 reads two characters from offset 12. In a line with cells, a column past the last
      // one makes substr throw.
      return all.substr(static_cast<std::size_t>(col - 1) * 3, static_cast<std::size_t>(count) * 3 - 1);
    }
    ADD_FAILURE() << "no line starts with " << start;
    return {};
  }
  // Both hold the same lines under the same index, which colours_at relies on.
  ScreenLines lines_;
  Lines shown_;
};

TEST_F(ColourSheet, TextIsTheSheetWithoutItsCodes) {
  ASSERT_EQ(shown_.size(), 35u);
  EXPECT_EQ(shown_[0], "Document encoding: Windows-1252");
  EXPECT_EQ(shown_[7], "\"@X<Background><Foreground>\"");  // not a code: as written
  EXPECT_EQ(shown_[9], "Red Green Blue on black");
  EXPECT_EQ(shown_[16], "    -* All Colours Chart *-");
  EXPECT_EQ(shown_[19], "X0       BG         FG  black");
  EXPECT_EQ(shown_[34], "XF       BG         FG  light grey/white");
  // 35 lines pass one full screen of 24 and end before the second at 48, so there is one prompt.
  EXPECT_TRUE(lines_.prompts().size() == 1 && lines_.prompts()[0] == (MorePrompt{24, 0, true}));
}

// Column 5 is the G of Green, 11 the B of Blue and 15 the blank after it, already back in 07. On
// the white row the blank after Red has lost the background: 04, not 74.
TEST_F(ColourSheet, ColoursAsTheAuthorMeantThem) {
  EXPECT_EQ(colours_at("Red Green Blue on black", 1, 4), "04 04 04 04");
  EXPECT_EQ(colours_at("Red Green Blue on black", 5, 1), "02");
  EXPECT_EQ(colours_at("Red Green Blue on black", 11, 1), "01");
  EXPECT_EQ(colours_at("Red Green Blue on black", 15, 1), "07");
  EXPECT_EQ(colours_at("Red Green Blue on white", 1, 4), "74 74 74 04");
  EXPECT_EQ(colours_at("Red Green Blue on green", 11, 4), "21 21 21 21");
  // Chart rows: " BG" on the background of the row's digit, " FG" in its foreground.
  const char* rows[16] = {"X0", "X1", "X2", "X3", "X4", "X5", "X6", "X7",
                          "X8", "X9", "XA", "XB", "XC", "XD", "XE", "XF"};
  // The first digit is the row's own; the second is the foreground the sheet uses there, which
  // differs in rows X0, X1 and X8.
  const char* bg_colours[16] = {"0F", "18", "20", "30", "40", "50", "60", "70",
                                "87", "90", "A0", "B0", "C0", "D0", "E0", "F0"};
  const char* fg_colours[16] = {"70", "31", "02", "03", "04", "05", "06", "07",
                                "08", "09", "0A", "0B", "0C", "0D", "0E", "0F"};
  for (int i = 0; i < 16; ++i) {
    std::string bg = bg_colours[i];
    std::string fg = fg_colours[i];
    // The row's name and seven blanks fill columns 1 to 9, so " BG" is 9 to 11 and " FG" is 20 to
    // 22. Column 24 is the blank before the colour's name, where the plain colour must be back.
    EXPECT_EQ(colours_at(rows[i], 9, 3), bg + " " + bg + " " + bg) << rows[i];
    EXPECT_EQ(colours_at(rows[i], 20, 3), fg + " " + fg + " " + fg) << rows[i];
    EXPECT_EQ(colours_at(rows[i], 24, 1), "07") << rows[i];
  }
}

}  // namespace
}  // namespace kesto::viewer::testing
