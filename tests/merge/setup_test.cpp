// kestodm's start, questions and loading, driven through the scripted
// console in a fresh folder: the screen, the refusals, the source lines that
// become entries, and the files left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "merge/source_table.h"
#include "tests/merge/kestodm_run.h"
#include "tests/merge/setup_folder.h"

namespace kesto::testing {
namespace {

// The refused 0 is the last of four answers, so the abort starts with the title and all five
// questions still on the screen. The first snapshot therefore shows them together with the typed
// answers.
TEST_F(MergeSetup, QuestionsStandOnTheirRowsInBrightWhite) {
  // The last answer refused: the wait before the abort shows every question.
  KestodmRun run(answers("DESCS.TXT", {"1", "20", "22", "0"}));
  // This is an assertion that stops the test, because the next line takes waits[0] and an empty
  // list has no such element.
  ASSERT_GE(run.waits.size(), 1u);
  const Snapshot& s = run.waits[0];
  EXPECT_EQ(s.text(1, 29, 25), " Kesto Description Merge ");
  EXPECT_EQ(s.color(1, 29), (Color{14, 3}));
  EXPECT_EQ(s.text(4, 1, 80), padded("         Enter SourceFile Drv:\\PATH\\FILENAME => DESCS.TXT", 80));
  EXPECT_EQ(s.text(6, 1, 80), padded("         Enter Position (Column #) where the Conference NAME Begins => 1", 80));
  EXPECT_EQ(s.text(8, 1, 80), padded("         Enter the Maximum LENGTH of the NAME Field => 20", 80));
  EXPECT_EQ(s.text(11, 1, 80), padded("         Enter Position (Column #) where the DESCRIPTION Begins => 22", 80));
  EXPECT_EQ(s.text(13, 1, 80), padded("         Enter the Maximum LENGTH of the DESCRIPTION Field => 0", 80));
  // Nine blanks lead each question, so column 10 holds the E of Enter; its colour stands for the
  // question's.
  for (int row : {4, 6, 8, 11, 13}) EXPECT_EQ(s.color(row, 10), (Color{15, 0})) << row;
}

// The numbers are the answers typed after the file name, and the refused one comes last because no
// question follows a refusal. The message row is the refused question's row plus two, with a blank
// row between: the name length is asked on row 8 and refused on row 10.
struct RefusalCase {
  const char* name;
  std::vector<std::string> numbers;
  int message_row;
  const char* message;
};
// GoogleTest finds this overload through the namespace of RefusalCase and prints the case's name
// in failure messages instead of its raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// MergeSetup already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class Refusal : public MergeSetup, public ::testing::WithParamInterface<RefusalCase> {};

// Beep, a blank line, the message, 3 seconds; then the abort's beep, its line
// and 2 seconds. Nothing is written and KESTO.TMP is not left.
TEST_P(Refusal, SaysWhyWaitsAndAborts) {
  KestodmRun run(answers("DESCS.TXT", GetParam().numbers), {"/A"});
  EXPECT_EQ(run.status, 1);
  // Two waits are needed before the snapshots can be indexed: the one after the refusal and the
  // one after the abort line.
  ASSERT_EQ(run.waits.size(), 2u);
  const std::string message = GetParam().message;
  EXPECT_EQ(run.waits[0].text(GetParam().message_row, 1, static_cast<int>(message.size())), message);
  // The abort line is 27 blanks and 27 characters of text, hence the 54 columns compared. It
  // stands two rows below the refusal.
  EXPECT_EQ(run.waits[1].text(GetParam().message_row + 2, 1, 54), std::string(27, ' ') + "Program KESTODM Aborting...");
  EXPECT_EQ(run.console.waited_seconds(), 5);
  EXPECT_EQ(run.console.bell_count(), 2);
  EXPECT_EQ(dir.read("KESTO.DAT"), kMain + kChess);
  EXPECT_FALSE(scratch_left());
}

// The fractions pin the rounding that comes before the zero check: 0.4 goes to 0, and 0.5 lies
// halfway and goes to the even neighbour, also 0, so both are refused like a typed zero.
// GoogleTest needs case names that are unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Questions, Refusal,
    ::testing::Values(
        RefusalCase{"NameColumnZero", {"0"}, 8, "ERROR: NAME position MUST be Entered and cannot be ZERO!"},
        RefusalCase{"NameColumnNegative", {"-1"}, 8, "ERROR: NAME position MUST be Entered and cannot be ZERO!"},
        RefusalCase{"NameLengthEmpty", {"1", ""}, 10, "ERROR: NAME LENGTH Must be greater than ZERO!"},
        RefusalCase{"NameLengthNegative", {"1", "-20"}, 10, "ERROR: NAME LENGTH Must be greater than ZERO!"},
        RefusalCase{"DescriptionColumnNegative",
                    {"1", "20", "-22"},
                    13,
                    "ERROR: DESCRIPTION position MUST be Entered and cannot be ZERO!"},
        RefusalCase{"DescriptionColumnRoundsToZero",
                    {"1", "20", "0.4"},
                    13,
                    "ERROR: DESCRIPTION position MUST be Entered and cannot be ZERO!"},
        RefusalCase{"DescriptionLengthHalfRoundsToEvenZero",
                    {"1", "20", "22", "0.5"},
                    15,
                    "ERROR: DESCRIPTION LENGTH Must be greater than ZERO!"},
        RefusalCase{"DescriptionLengthNegative",
                    {"1", "20", "22", "-60"},
                    15,
                    "ERROR: DESCRIPTION LENGTH Must be greater than ZERO!"}),
    CaseName{});

// No keys are scripted, since the check for KESTO.DAT comes before the first question. The run
// must also not create the missing file on its way out.
TEST_F(MergeSetup, MissingDataFileIsSaidBeforeAnyQuestion) {
  std::filesystem::remove(dir.path() / "KESTO.DAT");
  KestodmRun run({}, {"/A"});
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.waits.size(), 2u);
  EXPECT_EQ(run.waits[0].text(2, 1, 54), "ERROR: File> KESTO.DAT Not Found in Current Directory!");
  // The title would fill these 25 columns of row 1; blanks there show that the run stopped before
  // drawing it.
  EXPECT_EQ(run.waits[0].text(1, 29, 25), std::string(25, ' '));
  EXPECT_EQ(run.console.waited_seconds(), 6);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KESTO.DAT"));
}

// The path goes in as raw keys ending in Enter, and the message must repeat it unchanged. The
// refusal comes on row 6, two rows below the file question, and takes the row where the name
// position would have been asked.
TEST_F(MergeSetup, MissingSourceFileIsSaidWithTheTypedPath) {
  KestodmRun run(Keys("C:\\NO\\SUCH.TXT\r"), {"/A"});
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.waits.size(), 2u);
  EXPECT_EQ(run.waits[0].text(6, 1, 80), padded("ERROR: SourceFile (C:\\NO\\SUCH.TXT) File Not Found...", 80));
  EXPECT_EQ(run.waits[0].text(7, 1, 80), padded("KESTODM PROGRAM ABORTING...", 80));
  EXPECT_EQ(run.waits[0].text(8, 10, 5), std::string(5, ' '));  // no further question
  EXPECT_EQ(run.console.waited_seconds(), 6);
  EXPECT_EQ(dir.read("KESTO.DAT"), kMain + kChess);
}

// Five answers serve four questions: "first" is rejected and "1" answers the same question. Were
// the text read as zero, the run would abort with status 1 as in the refusal cases.
TEST_F(MergeSetup, TextThatIsNoNumberIsAskedAgain) {
  KestodmRun run(answers("DESCS.TXT", {"first", "1", "20", "22", "60"}), {"/A"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.DAT"), with_desc(kMain, "The main board") + with_desc(kChess, "Chess by mail"));
}

// The switch is second, after an argument that is not /A, and in lower case, so neither its place
// nor its case may matter.
TEST_F(MergeSetup, SlashAInLowerCaseAnywhereSelectsAutomaticMode) {
  KestodmRun run(example_answers(), {"-x", "/a"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.DAT"), with_desc(kMain, "The main board") + with_desc(kChess, "Chess by mail"));
  // The scripted keys answer the questions and nothing else, so none may remain after them.
  EXPECT_EQ(run.console.keys_left(), 0u);
  EXPECT_FALSE(scratch_left());
}

// The source lines become entries as the layout says; each merged
// description shows what its line gave.
TEST_F(MergeSetup, ExampleLayoutTakesSixtyCharactersFromColumnTwentyTwo) {
  // The first literal is exactly 60 characters long, so the expected cut falls between the two
  // literals, after "pl".
  const std::string long_desc =
      "Chess by mail, ladders and tournaments for every level of pl"
      "ayer and more";
  dir.write("KESTO.DAT", conf_bytes("Chess01") + conf_bytes("Ham"));
  dir.write("DESCS.TXT", crlf_lines({example_line("Chess01", long_desc), example_line("Ham", "Radio")}));
  KestodmRun run(example_answers(), {"/A"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.DAT"),
            with_desc(conf_bytes("Chess01"), long_desc.substr(0, 60)) + with_desc(conf_bytes("Ham"), "Radio"));
}

// With the name at column 2 and the description at column 5, a line needs at least 5 characters.
// "xabcd" has 5 and gives the name ABCD and the description "d"; the two fields may overlap.
// "xabc" has 4 and is dropped although its name alone would match ABC, so that conference keeps
// its bytes and the count is 1.
TEST_F(MergeSetup, LineAsLongAsTheLargerColumnIsTakenAndAShorterOneSkipped) {
  dir.write("KESTO.DAT", conf_bytes("ABCD") + conf_bytes("ABC"));
  dir.write("DESCS.TXT", crlf_lines({"xabcd", "xabc"}));
  KestodmRun run(answers("DESCS.TXT", {"2", "20", "5", "60"}), {"/A"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.DAT"), with_desc(conf_bytes("ABCD"), "d") + conf_bytes("ABC"));
  EXPECT_EQ(run.end.text(22, 25, 27), "KESTODM: Matches Found:  1 ");
}

// "Programming in C" becomes PROGRAMMING IN C, whose first 13 characters are "PROGRAMMING I", the
// name in KESTO.DAT. "ham radio" has to match "Ham Radio", so the case in either file makes no
// difference.
TEST_F(MergeSetup, LongAndLowerCaseNamesAreCutToThirteenAndUpperCased) {
  dir.write("KESTO.DAT", conf_bytes("PROGRAMMING I") + conf_bytes("Ham Radio"));
  dir.write("DESCS.TXT",
            crlf_lines({example_line("Programming in C", "C and C++"), example_line("ham radio", "Amateur radio")}));
  KestodmRun run(example_answers(), {"/A"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.DAT"),
            with_desc(conf_bytes("PROGRAMMING I"), "C and C++") + with_desc(conf_bytes("Ham Radio"), "Amateur radio"));
}

// Lines B, C, A, B: the sort leaves the fourth line's B first (traced by hand).
TEST_F(MergeSetup, OfTwoLinesWithOneNameTheOneTheSortPutsFirstWins) {
  dir.write("KESTO.DAT", conf_bytes("B"));
  // The fourth line is written "b" to show that names are upper-cased before they are sorted,
  // which makes it equal to the first line's B.
  dir.write("DESCS.TXT", crlf_lines({example_line("B", "first B"), example_line("C", "C"), example_line("A", "A"),
                                     example_line("b", "second B")}));
  KestodmRun run(example_answers(), {"/A"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.DAT"), with_desc(conf_bytes("B"), "second B"));
}

// 32767 is the largest signed 16-bit value, so a line count or index held in that type would fail
// here.
TEST_F(MergeSetup, MoreThan32767LinesAreAllHeld) {
  std::string source;
  for (int n = 1; n <= 40000; ++n)
    source += example_line("CONF" + std::to_string(n), "line " + std::to_string(n)) + "\r\n";
  dir.write("DESCS.TXT", source);
  // These are the first line past the limit, the last line and the first line. Their order is not
  // the sorted one, and KESTO.DAT must keep it. CONF1 is also the beginning of many other names,
  // so a match on a prefix would show.
  dir.write("KESTO.DAT", conf_bytes("CONF32768") + conf_bytes("CONF40000") + conf_bytes("CONF1"));
  KestodmRun run(example_answers(), {"/A"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.DAT"), with_desc(conf_bytes("CONF32768"), "line 32768") +
                                       with_desc(conf_bytes("CONF40000"), "line 40000") +
                                       with_desc(conf_bytes("CONF1"), "line 1"));
}

// A description that would clear every caller's screen and ring their bell
// reaches KESTO.DAT as blanks.
TEST_F(MergeSetup, ControlBytesOfASourceDescriptionReachKestoDatAsBlanks) {
  // Each control byte turns into one blank and the rest stays: the escape bytes go but "[2J" and
  // "[5m" remain, the two bells and the blank after them make three blanks, and the final 0x7F
  // leaves a trailing blank. The source has no line for Main Board, so that record is unchanged.
  dir.write("DESCS.TXT", example_line("Chess", "\x1B[2J\x1B[5mChess\x07\x07 by mail\x7F") + "\r\n");
  KestodmRun run(example_answers(), {"/A"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.DAT"), kMain + with_desc(kChess, " [2J [5mChess   by mail "));
}

// One more usable line than any board can use: said with the file's name,
// before a KESTO.TMP of every line fills the disk; nothing is written.
TEST_F(MergeSetup, SourceOfMoreThanAMillionUsableLinesIsRefused) {
  std::string source;
  // The comparison is <=, which writes one line more than kMostSourceEntries. With all four
  // answers 1, the single character of a line is both name and description, the shortest line that
  // still counts as usable.
  for (std::size_t n = 0; n <= merge::kMostSourceEntries; ++n) source += "x\n";
  dir.write("MANY.TXT", source);
  KestodmRun run(answers("MANY.TXT", {"1", "1", "1", "1"}), {"/A"});
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.waits.size(), 2u);
  const std::string message = "ERROR: SourceFile (MANY.TXT) Holds More Than 1,000,000 Usable Lines!";
  // Row 15 is two rows below the last question, so the source is refused after all the answers are
  // in.
  EXPECT_EQ(run.waits[0].text(15, 1, 80), padded(message, 80));
  EXPECT_EQ(run.waits[0].color(15, 1), (Color{15, 0}));
  EXPECT_EQ(dir.read("KESTO.DAT"), kMain + kChess);
  EXPECT_FALSE(scratch_left());
}

// A source with no lines is not an error: the run ends with status 0, reports zero matches and
// leaves KESTO.DAT byte for byte as it was.
TEST_F(MergeSetup, EmptySourceFindsNothing) {
  dir.write("DESCS.TXT", "");
  KestodmRun run(example_answers(), {"/A"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.DAT"), kMain + kChess);
  EXPECT_EQ(run.end.text(22, 25, 27), "KESTODM: Matches Found:  0 ");
}

// ---- KESTO.TMP: made anew, gone at the end ----

TEST_F(MergeSetup, LeftoverScratchFileIsReplacedAndRemoved) {
  // The old content must not mix with the new entries: the result has to equal that of a run in a
  // folder without the leftover.
  dir.write("KESTO.TMP", std::string(77 * 3, 'x'));
  KestodmRun run(example_answers(), {"/A"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.DAT"), with_desc(kMain, "The main board") + with_desc(kChess, "Chess by mail"));
  EXPECT_FALSE(scratch_left());
}

}  // namespace
}  // namespace kesto::testing
