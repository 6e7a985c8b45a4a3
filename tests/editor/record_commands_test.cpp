// Descriptions, network numbers, Jump, Paint and Assign: each checked in the
// record bytes of KESTO.DAT and on the screen.
#include <gtest/gtest.h>

#include "editor/sounds.h"
#include "shared/ui/field_input.h"
#include "tests/editor/editor_fixture.h"

namespace kesto::testing {
namespace {

const ToneEvent kRefusal1{2000, 0.75}, kRefusal2{600, 0.5}, kNotEditable{3000, 0.5}, kBell{0, 0};

// The fixture's KESTO.DAT with some conferences changed.
template <class Change>
std::string data_with(Change change) {
  // Compared with the whole file, so a command that touches a neighbouring record fails the test
  // as surely as one that writes the wrong value.
  auto list = fixture_conferences();
  change(list);
  return data_bytes(list);
}

struct FieldCase {
  const char* name;
  FieldType type;
  std::size_t length;
  std::string keys;
  FieldResult::Outcome outcome;
  std::string text;
  // What leading_number makes of the result: 12 for "12,3", and 0 where the text does not start
  // with a digit, as with ",5" or "ac".
  long value;
  int refusals;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class EditorFieldInput : public ::testing::TestWithParam<FieldCase> {};

TEST_P(EditorFieldInput, TakesWhatItsTypeTakes) {
  const FieldCase& f = GetParam();
  ScriptedConsole console;
  console.push_keys(f.keys);
  console.push_keys("#");  // must still be there: the field ended before it
  auto result =
      field_input(console, FieldSetup{21, 26, f.type, f.length, DotsShown::kAtStart, editor::sounds::kRefusal});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->outcome, f.outcome);
  EXPECT_EQ(result->text, f.text);
  EXPECT_EQ(leading_number(*result), f.value);
  std::vector<ToneEvent> refusals;
  // One refused key sounds two tones in this order, so a case with one refusal expects two
  // entries.
  for (int i = 0; i < f.refusals; ++i) refusals.insert(refusals.end(), {kRefusal1, kRefusal2});
  EXPECT_EQ(console.tones(), refusals);
  // Only the "#" may be left. None left would mean the field read past its end, more than one that
  // it stopped too early.
  EXPECT_EQ(console.keys_left(), 1u);
}

// A full field ends by itself: "1234" and "12,3" fill four places and need no Enter, while ",5"
// fills two and does. Refused keys take no place: in "aB,\r" the a is refused, B and the comma are
// kept, and Enter ends the field at two of three.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorFieldInput,
    ::testing::Values(
        FieldCase{"FourthDigitEndsTheField", FieldType::NUM, 4, "1234", FieldResult::Outcome::kText, "1234", 1234, 0},
        FieldCase{"EnterOnEmpty", FieldType::NUM, 4, "\r", FieldResult::Outcome::kNothingEntered, "", 0, 0},
        FieldCase{"CommaEndsTheNumber", FieldType::NUM, 4, "12,3", FieldResult::Outcome::kText, "12,3", 12, 0},
        FieldCase{"CommaFirstIsZero", FieldType::NUM, 4, ",5\r", FieldResult::Outcome::kText, ",5", 0, 0},
        FieldCase{"EscCancels", FieldType::NUM, 4, "12\x1B", FieldResult::Outcome::kCancelled, "", 0, 0},
        FieldCase{"NumRefusesLetters", FieldType::NUM, 2, "a3\r", FieldResult::Outcome::kText, "3", 3, 1},
        FieldCase{"BackspaceOnEmptyNum", FieldType::NUM, 2, "\b\r", FieldResult::Outcome::kNothingEntered, "", 0, 1},
        FieldCase{"BackspaceOnEmptyAlf", FieldType::ALF, 2, "\b\r", FieldResult::Outcome::kNothingEntered, "", 0, 1},
        FieldCase{"BackspaceOnEmptyGen", FieldType::GEN, 2, "\b\r", FieldResult::Outcome::kNothingEntered, "", 0, 1},
        FieldCase{"BackspaceDropsTheLast", FieldType::GEN, 3, "ab\bc\r", FieldResult::Outcome::kText, "ac", 0, 0},
        FieldCase{"AlfRefusesLowerCase", FieldType::ALF, 3, "aB,\r", FieldResult::Outcome::kText, "B,", 0, 1}),
    CaseName{});

// The pointer on the description of conference 0.
Keys on_description() { return Keys{}.ext(scan::kRight).ext(scan::kRight); }

TEST_F(EditorTest, DescriptionEditReplacesTheWholeDescription) {
  // The input ends while the field is still open, so the dots that replaced the old text can be
  // seen. The next run starts again from the first row and column, which is why it repeats the
  // moves.
  run(on_description().enter());
  EXPECT_EQ(text(11, 21, 24), std::string(24, '.'));
  EXPECT_TRUE(colored(11, 21, 24, {14, 3}));
  run(on_description().enter().text("Short one\r"));
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_with([](auto& l) { l[0].desc = "Short one"; }));
  EXPECT_EQ(text(11, 21, 24), padded("Short one", 24));
  EXPECT_TRUE(colored(11, 21, 24, {14, 3}));
  // Alt+D from another column moves the pointer to DES first.
  run(Keys{}.ext(scan::kDown).alt('D').text(std::string(24, 'x')));
  EXPECT_EQ(text(12, 20, 1), std::string(kPointer));
  EXPECT_EQ(color(12, 20), Color(31, 0));
  // Record numbers start at 1 and conferences at 0, so record 2 is conference 1. The 24 characters
  // fill the field, which therefore needs no Enter.
  EXPECT_EQ(record(2), golden([] {
              auto c = fixture_conferences()[1];
              c.desc = std::string(24, 'x');
              return c;
            }()));
}

TEST_F(EditorTest, DescriptionEscAndEmptyChangeNothing) {
  const std::string before = dir_.read("KESTO.DAT");
  // Esc drops the typed "New" and Alt+D opens the field again; Enter on the empty field must then
  // keep the old text and not store a blank one.
  run(on_description().enter().text("New\x1B").alt('D').enter());
  EXPECT_EQ(dir_.read("KESTO.DAT"), before);
  EXPECT_EQ(text(11, 21, 24), "The main board, open to ");
  EXPECT_FALSE(console_->cell(11, 21) == Cell{});
}

TEST_F(EditorTest, AltDWithoutADescriptionColumnChangesNothing) {
  // The selection is 27 characters, nine codes of three. With DES not among them, Alt+D has no
  // column to move to.
  set_config(cfg::kFieldSelection, "NUMNAMNET" + std::string(18, ' '));
  run(Keys{}.alt('D').text("abc"));
  // Only the first tone is checked, the one for Alt+D itself; the letters after it find no open
  // field, and the file shows that they change no record.
  EXPECT_EQ(tones().front(), kNotEditable);
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences()));
}

TEST_F(EditorTest, EnterOnOtherColumnsIsNotEditable) {
  run(Keys{}.enter().ext(scan::kRight).enter());
  // Enter gives its own tone before the refusal, and moving right gives none, so two Enters make
  // four entries.
  EXPECT_EQ(tones(), (std::vector<ToneEvent>{{1000, 0.2}, kNotEditable, {1000, 0.2}, kNotEditable}));
}

TEST_F(EditorTest, NetworkEditRefusesAbove24ThenTakesTheNumber) {
  // Starts as true so that the false expected below also proves that the wait took place.
  bool cursor_in_pause = true;
  auto after_error = [&](ScriptedConsole& c) {
    // The keys are pushed from inside the pause, so the good number arrives only after the
    // refusal. Pushed with the first keys, it would not show that the field is open again after
    // the error.
    c.on_wait([&](double) {
      cursor_in_pause = c.cursor_visible();
      c.push_keys("3\r");
    });
  };
  // Left from the first column goes round to the last, NET. The second digit completes 25, which
  // is refused without an Enter; the single digit 3 needs one.
  run(Keys{}.ext(scan::kLeft).enter().text("25"), editor::open_data_file, after_error);
  EXPECT_FALSE(cursor_in_pause);
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_with([](auto& l) { l[0].net = 3; }));
  EXPECT_EQ(console_->bell_count(), 1);
  EXPECT_EQ(console_->waited_seconds(), 2);
  EXPECT_EQ(text(11, 71, 8), "        ");  // network 3's blank name
  EXPECT_TRUE(colored(11, 71, 8, {10, 4}));
  EXPECT_EQ(text(21, 1, 80), std::string(80, ' '));
  // The list of networks is drawn over rows 7 to 10, where the title box stands, so the box has to
  // be drawn again afterwards.
  EXPECT_EQ(text(8, 1, 5), std::string(kV) + "Conf");  // the title box is back
}

TEST_F(EditorTest, NetworkEditShowsTheListAndThePrompt) {
  run(Keys{}.times(4, scan::kDown).ext(scan::kLeft).enter().text("2"));
  EXPECT_EQ(text(7, 1, 80), padded("  01 FidoNet   02 RIME      03           04 NET04     05 NET05     06 NET06   ", 80));
  // Each network takes 13 columns, six to a row, so 24 networks fill rows 7 to 10. Number 24 is
  // the sixth on the fourth row and starts at column 1 + 5 * 13 = 66.
  EXPECT_EQ(text(10, 66, 13), "  24 NET24   ");
  EXPECT_TRUE(colored(7, 1, 5, {14, 0}));
  EXPECT_TRUE(colored(7, 6, 8, {10, 0}));
  EXPECT_EQ(text(21, 11, 50), "Enter NetId Number (0-24) For the ADULT Conference");
  EXPECT_TRUE(colored(21, 11, 34, {15, 0}));
  // The name has a colour of its own: the 34 characters before it start at column 11, so it stands
  // at 45, and the rest follows at 45 + 5 = 50.
  EXPECT_TRUE(colored(21, 45, 5, {30, 0}));
  EXPECT_TRUE(colored(21, 50, 11, {15, 0}));
  // The field is still open when the input ends: one digit typed, one dot left of its two places.
  EXPECT_EQ(text(15, 71, 2), "2.");
  EXPECT_TRUE(colored(15, 71, 2, {31, 0}));
  // Enter on the empty field keeps -1, shown as "?".
  run(Keys{}.times(4, scan::kDown).ext(scan::kLeft).enter().enter());
  EXPECT_EQ(text(15, 71, 8), "   ?    ");
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences()));
}

struct JumpCase {
  const char* name;
  std::string typed;
  std::string first_shown;  // NUM cell of row 11
};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class EditorJump : public EditorTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(EditorJump, ShowsThePageFromTheConference) {
  // The Enter is added here, so the typed text of a case leaves out its last one.
  run(Keys{}.alt('J').text(GetParam().typed + "\r"));
  EXPECT_EQ(text(11, 2, 3), GetParam().first_shown);
  EXPECT_EQ(text(21, 1, 80), std::string(80, ' '));
  EXPECT_EQ(text(22, 1, 80), std::string(80, ' '));
  EXPECT_EQ(text(24, 1, 10), " ALT- D)es");
}

// Numbers outside the list go to its nearest end: 99 to 24 and -4 to 0. Halves round to the even
// neighbour, 2.5 to 2 and 3.5 to 4. In "ab\r5" the first Enter sends an answer that is no number,
// and the added one sends the 5.
INSTANTIATE_TEST_SUITE_P(Answers, EditorJump,
                         ::testing::Values(JumpCase{"BeyondTheEnd", "99", " 24"}, JumpCase{"Seven", "7", "  7"},
                                           JumpCase{"Empty", "", "  0"}, JumpCase{"Negative", "-4", "  0"},
                                           JumpCase{"HalfGoesToEven", "2.5", "  2"},
                                           JumpCase{"OtherHalfUp", "3.5", "  4"},
                                           JumpCase{"TextIsAskedAgain", "ab\r5", "  5"}),
                         CaseName{});

TEST_F(EditorTest, JumpAskedAgainAndAgainLeavesTheScreenWhole) {
  run(Keys{}.alt('J').text("a\rb\rc\rd\r6\r"));
  // Four refused answers must not scroll the screen: a scroll would carry the corner of the menu
  // box off row 1 and the status lines off rows 23 and 24.
  EXPECT_EQ(text(1, 1, 2), "\u250C" + std::string(kH));
  EXPECT_EQ(text(8, 2, 4), "Conf");
  EXPECT_EQ(text(11, 2, 3), "  6");
  for (int r : {21, 22}) EXPECT_EQ(text(r, 1, 80), std::string(80, ' ')) << r;
  EXPECT_EQ(text(23, 1, 5), " \u2191\u2192\u2193\u2190");
  EXPECT_EQ(text(24, 1, 10), " ALT- D)es");
}

TEST_F(EditorTest, JumpPromptAndRedo) {
  run(Keys{}.alt('J').text("x"));
  // The prompt is 26 characters from column 30, so the typed x stands at column 56.
  EXPECT_EQ(text(21, 30, 27), "JUMP to Which Conference#?x");
  EXPECT_TRUE(colored(21, 30, 26, {15, 0}));
  // Asked again in the prompt and message rows; the status lines stay.
  run(Keys{}.alt('J').text("x\r"));
  // After a refused answer the message takes row 21 and the prompt moves to the start of row 22,
  // which is why a finished Jump has both rows to clear.
  EXPECT_EQ(text(21, 1, 15), "Redo from start");
  EXPECT_EQ(text(22, 1, 26), "JUMP to Which Conference#?");
  EXPECT_TRUE(colored(22, 1, 26, {15, 0}));
  EXPECT_EQ(text(23, 1, 5), " \u2191\u2192\u2193\u2190");
  EXPECT_EQ(text(24, 1, 10), " ALT- D)es");
}

// The pointer on conference 3's number, whose colour is 0.
Keys on_black_number() { return Keys{}.times(3, scan::kDown); }

TEST_F(EditorTest, PaintOneConference) {
  // The From field has four places, so "0005" ends it without Enter and the next "5" already
  // belongs to To.
  run(on_black_number().alt('P').text("0005").text("5\r"));
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_with([](auto& l) { l[5].colors[0] = 0; }));
  EXPECT_EQ(text(11, 2, 3), "  5");  // the page from the start of the range
  // A stored colour of 0 is shown as 7 on 0, so the painted number stays readable.
  EXPECT_TRUE(colored(11, 2, 4, {7, 0}));
  EXPECT_EQ(text(21, 1, 80), std::string(80, ' '));
}

TEST_F(EditorTest, PaintPromptAndTypedValues) {
  run(on_black_number().alt('P').text("12"));
  EXPECT_EQ(text(21, 1, 63), " PAINT FROM Conference #:12..TO Conference #:___  ?<Esc>=CANCEL");
  EXPECT_TRUE(colored(21, 1, 63, {14, 0}));
}

TEST_F(EditorTest, PaintRanges) {
  // From above To: nothing changes, the page still moves to From.
  run(on_black_number().alt('P').text("9\r3\r"));
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences()));
  EXPECT_EQ(text(11, 2, 3), "  9");
  // To beyond the list ends at the last conference.
  run(on_black_number().alt('P').text("20\r99\r"));
  // The range 20 to 99 is cut to 20 to 24, five records. The size check below makes sure that no
  // record was added for the numbers past the end.
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_with([](auto& l) {
              for (int i = 20; i < 25; ++i) l[static_cast<std::size_t>(i)].colors[0] = 0;
            }));
  EXPECT_EQ(dir_.read("KESTO.DAT").size(), 25u * 126);
}

TEST_F(EditorTest, PaintFromBeyondTheListOnlySounds) {
  run(on_black_number().alt('P').text("30\r40\r"));
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences()));
  EXPECT_EQ(tones().back(), ToneEvent({2000, 0.3}));
  // Unlike a From above To, a From that is not in the list leaves the page where it was.
  EXPECT_EQ(text(11, 2, 3), "  0");
}

TEST_F(EditorTest, PaintEscAtEitherPrompt) {
  for (const std::string& typed : {std::string("\x1B"), std::string("3\r\x1B")}) {
    run(on_black_number().alt('P').text(typed));
    EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences()));
    EXPECT_EQ(text(21, 1, 80), std::string(80, ' '));
    // Three Downs put the pointer on row 14, and a page drawn again would have it back on row 11.
    EXPECT_EQ(text(14, 1, 1), std::string(kPointer));  // the page was not drawn again
  }
}

TEST_F(EditorTest, PaintThatFailsPartWayLeavesTheEarlierRecordsAndSaysWhere) {
  run(on_black_number().alt('P').text("5\r9\r"),
      FaultyStore::opener({.on_write = true, .record = 0, .after = 2, .number = 61}));
  // Conferences 5 and 6 keep their new colour, as nothing is rolled back; 7 is the one named in
  // the message, and 8 and 9 stay as they were.
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_with([](auto& l) { l[5].colors[0] = l[6].colors[0] = 0; }));
  EXPECT_EQ(text(22, 1, 80), padded("Error 61 Occured WRITing File: KESTO.DAT Conference 7  Press any Key", 80));
  EXPECT_EQ(console_->bell_count(), 1);
}

TEST_F(EditorTest, AssignRefusesAbove24ThenAssigns) {
  // 25 is refused and 24 taken on their second digit, both without Enter, so the 2 that follows
  // goes to From and the 3 to To.
  run(Keys{}.alt('N').text("25").text("24").text("2\r3\r"));
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_with([](auto& l) { l[2].net = l[3].net = 24; }));
  EXPECT_EQ(console_->bell_count(), 1);
  EXPECT_EQ(text(11, 2, 3), "  2");
  EXPECT_EQ(text(11, 71, 8), "NET24   ");
  EXPECT_EQ(text(7, 1, 5), "\u250C" + repeat(4, kH));  // the title box is back
  EXPECT_EQ(text(21, 1, 80), std::string(80, ' '));
}

TEST_F(EditorTest, AssignPromptStaysWhileTheNumberIsRefused) {
  run(Keys{}.alt('N').text("99"));
  // The net field shows its two dots again: the refused 99 was wiped and the rest of the prompt
  // was left standing.
  EXPECT_EQ(text(21, 6, 69), "Assign NET#:.. FROM Conference #:___ TO Conference #:___ <Esc>=CANCEL");
  EXPECT_TRUE(colored(21, 6, 12, {15, 0}));
  EXPECT_TRUE(colored(21, 18, 2, {11, 0}));
  EXPECT_EQ(text(7, 1, 13), "  01 FidoNet ");
}

TEST_F(EditorTest, AssignEmptyNetIsLocalAndEscChangesNothing) {
  run(Keys{}.alt('N').enter().text("1\r2\r"));
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_with([](auto& l) { l[1].net = l[2].net = 0; }));
  // Esc on the empty net field, after one of its two digits, and after one digit of From. In the
  // second case no Enter came, so the net field is still open.
  for (const std::string& typed : {std::string("\x1B"), std::string("3\x1B"), std::string("3\r4\x1B")}) {
    // Each round needs the fixture's records back, since the assignment above has already changed
    // conferences 1 and 2.
    dir_.write("KESTO.DAT", data_bytes(fixture_conferences()));
    // The Down takes the pointer off row 11, so finding it there afterwards shows that the page
    // was drawn again.
    run(Keys{}.ext(scan::kDown).alt('N').text(typed));
    EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences())) << typed;
    EXPECT_EQ(text(8, 2, 4), "Conf") << typed;
    EXPECT_EQ(text(11, 1, 1), std::string(kPointer)) << typed;  // the page drawn again
  }
}

}  // namespace
}  // namespace kesto::testing
