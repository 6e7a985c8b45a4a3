// kestodm's review of the conferences: the keys of manual mode on found and
// closest-match conferences with the bytes of KESTO.DAT after each,
// automatic mode, the screen and the match count.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/merge/kestodm_run.h"
#include "tests/merge/review_folder.h"

namespace kesto::testing {
namespace {

// One run of manual mode. Since the review asks about the three named records in file order, the
// keys can be read against Main Board, Games and ham Radio in turn; E also takes the text up to
// Enter.
struct KeyCase {
  const char* name;
  Keys keys;  // after the answers: Main Board, then Games, then ham Radio
  int status;
  std::string main, games, ham;  // the records afterwards
  int matches;                   // at the end, when the run completes
  // The abort's beep, if the run aborts, plus one for each Enter pressed on a closest match.
  int bells;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// Failures then show the case's name instead of its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest builds a new fixture for each case, so each starts from freshly written KESTO.DAT and
// DESCS.TXT.
class ManualKeys : public MergeReview, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ManualKeys, WriteWhatTheKeysSay) {
  const KeyCase& c = GetParam();
  KestodmRun run(example_answers() + c.keys);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(dir.read("KESTO.DAT"), records(c.main, c.games, c.ham));
  EXPECT_EQ(run.console.bell_count(), c.bells);
  // A key left over would mean that the run ended, or stopped asking, earlier than the case
  // expects.
  EXPECT_EQ(run.console.keys_left(), 0u);
  EXPECT_FALSE(scratch_left());
  if (c.status == 0) {
    // The 27 columns are 25 of label, one digit and a blank, so this comparison holds for counts
    // up to 9 only.
    EXPECT_EQ(run.end.text(22, 25, 27), "KESTODM: Matches Found:  " + std::to_string(c.matches) + " ");
  }
}

// The abort beeps once.
constexpr int kAbortBell = 1;

// Typed descriptions are written but do not count as matches. In EnterOnClosestMatchBeepsAndWaits,
// Esc skips Main Board, two Enters beep on Games without leaving it, and two more Escs skip Games
// and ham Radio: 2 bells, 0 matches. Aborting cases carry 0 matches because the count is not
// compared for them. Some key strings are split after \x1b because a hex escape takes in every hex
// digit that follows: "\x1beB" would be read as one character.
INSTANTIATE_TEST_SUITE_P(
    Review, ManualKeys,
    ::testing::Values(
        KeyCase{"EnterAcceptsFound", Keys("\r\x1b\r"), 0, kMainTaken, kGames, kHamTaken, 2, 0},
        KeyCase{"LowerCaseETypesADescription", Keys("eMy own board\r\x1b\x1b"), 0, with_desc(kMain, "My own board"),
                kGames, kHam, 0, 0},
        KeyCase{"EWithAnEmptyLineWritesNothing", Keys("E\r\x1b\x1b"), 0, kMain, kGames, kHam, 0, 0},
        KeyCase{"EscSkipsFound", Keys("\x1b\x1b\x1b"), 0, kMain, kGames, kHam, 0, 0},
        KeyCase{"AOnFoundAcceptsItAndAllLaterOnes", Keys("a"), 0, kMainTaken, kGames, kHamTaken, 2, 0},
        KeyCase{"QOnFoundAbortsKeepingWhatWasWritten", Keys("\r\x1bq"), 1, kMainTaken, kGames, kHam, 0, kAbortBell},
        KeyCase{"EnterOnClosestMatchBeepsAndWaits", Keys("\x1b\r\r\x1b\x1b"), 0, kMain, kGames, kHam, 0, 2},
        KeyCase{"EOnClosestMatchTypesADescription",
                Keys("\x1b"
                     "eBoard games\r\x1b"),
                0, kMain, with_desc(kGames, "Board games"), kHam, 0, 0},
        KeyCase{"EscSkipsClosestMatch", Keys("\x1b\x1b\r"), 0, kMain, kGames, kHamTaken, 1, 0},
        KeyCase{"AOnClosestMatchLeavesItAndAcceptsLaterOnes",
                Keys("\x1b"
                     "A"),
                0, kMain, kGames, kHamTaken, 1, 0},
        KeyCase{"QOnClosestMatchAborts", Keys("\rQ"), 1, kMainTaken, kGames, kHam, 0, kAbortBell},
        // F7 and PgDn deliver the scan codes of "A" and "Q"; other keys are
        // passed over in silence.
        KeyCase{"TwoByteKeysAreNoLetters", Keys{}.f(7).ext(scan::kPgDn).alt('E').text("x ").text("\x1b\x1b\x1b"), 0,
                kMain, kGames, kHam, 0, 0},
        KeyCase{"EndOfInputAtAKeyAbortsWithFailure", Keys("\r"), 1, kMainTaken, kGames, kHam, 0, kAbortBell},
        KeyCase{"EndOfInputInATypedEntryAborts",
                Keys("\x1b\x1b"
                     "eHalf a desc"),
                1, kMain, kGames, kHam, 0, kAbortBell}),
    CaseName{});

// Games has only a closest match, so it keeps its record and the count is 2 of 3 named
// conferences, with no beep for the one passed over.
TEST_F(MergeReview, AutomaticModeTakesEveryFoundDescriptionWithoutAKey) {
  KestodmRun run(example_answers(), {"/A"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.DAT"), records(kMainTaken, kGames, kHamTaken));
  EXPECT_EQ(run.console.bell_count(), 0);
  EXPECT_FALSE(scratch_left());
  const Snapshot& s = run.end;
  // The key help and the mode line have to be gone, leaving row 22 alone with text among these
  // rows.
  for (int row : {1, 2, 21, 23, 24, 25}) EXPECT_EQ(s.text(row, 1, 80), std::string(80, ' ')) << row;
  EXPECT_EQ(s.text(22, 1, 80), std::string(24, ' ') + "KESTODM: Matches Found:  2 " + std::string(29, ' '));
  EXPECT_EQ(s.color(22, 25), (Color{7, 0}));
}

// The screen at a key wait, as the abort's wait shows it (its line goes
// below row 17).
TEST_F(MergeReview, FoundConferenceShowsItsNameTheEntryAndTheCandidate) {
  KestodmRun run(example_answers() + Keys("Q"));
  // Q at the first key leaves the abort's wait as the only one. The assertion stops the test
  // before waits[0] is read from an empty vector.
  ASSERT_EQ(run.waits.size(), 1u);
  const Snapshot& s = run.waits[0];
  EXPECT_EQ(s.text(1, 29, 25), " Kesto Description Merge ");
  // The number takes columns 31 to 33, the 13-character name 35 to 47 and the label starts at 50.
  // The colours are sampled at both ends of the name, so its padding must be coloured too.
  EXPECT_EQ(s.text(8, 31, 39), "  0 Main Board     <= CNAMES Conference");
  EXPECT_EQ(s.color(8, 31), (Color{15, 0}));
  EXPECT_EQ(s.color(8, 35), (Color{15, 4}));
  EXPECT_EQ(s.color(8, 47), (Color{15, 4}));
  EXPECT_EQ(s.color(8, 50), (Color{15, 0}));
  // The candidate fills a 77-column field from column 3 to 79, padded with blanks, and both ends
  // of it are checked for colour below.
  EXPECT_EQ(s.text(13, 1, 80), "  " + padded(kMainDesc, 77) + " ");
  EXPECT_EQ(s.color(13, 3), (Color{15, 1}));
  EXPECT_EQ(s.color(13, 79), (Color{15, 1}));
  EXPECT_EQ(s.text(15, 35, 33), "MAIN BOARD     <= SourceFile Name");
  EXPECT_EQ(s.color(15, 35), (Color{14, 6}));
  EXPECT_EQ(s.color(15, 50), (Color{7, 0}));
  EXPECT_EQ(s.text(17, 1, 80), std::string(37, ' ') + "Found!" + std::string(37, ' '));
  EXPECT_EQ(s.color(17, 38), (Color{30, 0}));
  EXPECT_EQ(s.text(18, 1, 54), std::string(27, ' ') + "Program KESTODM Aborting...");

  struct Help {
    int row;
    std::string text;
    Color color;
  };
  for (const Help& h : {Help{20, "Press the ENTER key to ACCEPT a Displayed Description if Correct", {3, 0}},
                        Help{21, "Press the letter E if you wish to Manually enter a Description", {2, 0}},
                        Help{22, "Press the letter Q to Immediately  QUIT  THE PROGRAM", {5, 0}},
                        Help{23, "Press the <Esc> key to Skip this Conference and Continue On", {4, 0}},
                        Help{24, "Press the letter A to switch from Manual to AutoMatic Mode", {7, 0}}}) {
    // Comparing all 80 columns also shows that nothing is left behind the shorter help lines.
    EXPECT_EQ(s.text(h.row, 1, 80), padded(std::string(9, ' ') + h.text, 80)) << h.row;
    EXPECT_EQ(s.color(h.row, 10), h.color) << h.row;
  }
  // The abort's end: a clear screen and two blank lines.
  EXPECT_EQ(run.console.screen_text(), std::string(25, '\n'));
  EXPECT_EQ(run.console.row(), 3);
}

TEST_F(MergeReview, ClosestMatchShowsTheFirstEntryAfterTheName) {
  // Esc skips Main Board and Q aborts on Games, so the one wait shows the second conference.
  KestodmRun run(example_answers() + Keys("\x1bQ"));
  ASSERT_EQ(run.waits.size(), 1u);
  const Snapshot& s = run.waits[0];
  // Record 4: the blank-named records 2 and 3 keep their numbers.
  EXPECT_EQ(s.text(8, 31, 39), "  3 Games          <= CNAMES Conference");
  // Main Board's candidate stood on this row before; it must be erased, as a closest match offers
  // no description to accept.
  EXPECT_EQ(s.text(13, 1, 80), std::string(80, ' '));
  EXPECT_EQ(s.text(15, 35, 33), "HAM RADIO      <= SourceFile Name");
  EXPECT_EQ(s.text(17, 1, 80), std::string(34, ' ') + "Closest Match!" + std::string(32, ' '));
  EXPECT_EQ(s.color(17, 35), (Color{31, 0}));
}

// ZZ TOP sorts behind CHESS, HAM RADIO and MAIN BOARD, so no entry follows it and the last one is
// shown instead.
TEST_F(MergeReview, NameAfterEveryEntryShowsTheLastOne) {
  // Replaces the fixture's five records with a single one, which has to happen before the run
  // reads the file.
  dir.write("KESTO.DAT", conf_bytes("ZZ Top"));
  KestodmRun run(example_answers() + Keys("Q"));
  ASSERT_EQ(run.waits.size(), 1u);
  EXPECT_EQ(run.waits[0].text(15, 35, 13), "MAIN BOARD   ");
  EXPECT_EQ(run.waits[0].text(17, 35, 14), "Closest Match!");
}

TEST_F(MergeReview, TypedEntryPromptsOnRowThirteenInLightGrey) {
  // No Enter follows "half", so the input ends inside the entry and the run aborts. The abort's
  // wait catches the prompt with the text typed so far, and that text must not reach KESTO.DAT.
  KestodmRun run(example_answers() + Keys("Ehalf"));
  ASSERT_EQ(run.waits.size(), 1u);
  EXPECT_EQ(run.waits[0].text(13, 3, 6), "? half");
  EXPECT_EQ(run.waits[0].color(13, 3), (Color{7, 0}));
  EXPECT_EQ(dir.read("KESTO.DAT"), records(kMain, kGames, kHam));
}

}  // namespace
}  // namespace kesto::testing
