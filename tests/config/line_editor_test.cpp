// The two input routines of every field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "config/line_editor.h"
#include "shared/console/scripted_console.h"
#include "tests/support/scripted_run.h"

namespace kesto {
namespace {

using ::testing::ElementsAre;
using Outcome = LineInput::Outcome;

// Queues scripted keys on a fake console, calls an input routine, then checks the answer, the
// tones and the screen cells. Rows of EditCase all go through one parameterised test, while the
// single tests cover extended keys, cursor position and the yes/no prompt. Keys have to be queued
// before the call, because an empty queue makes either routine return an empty optional instead of
// waiting.
struct EditCase {
  const char* name;
  FieldType mode;
  std::size_t max_length;
  std::string keys;
  Outcome outcome;
  std::string text;
  bool refused;  // the two-tone refusal sounded
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class LineEditorTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditorTest, TakesWhatItsModeAllows) {
  const EditCase& c = GetParam();
  ScriptedConsole console;
  console.push_keys(c.keys);
  auto input = LineEditor(console, 5, 10, c.mode, c.max_length);
  // Stops the case here, since the lines below dereference the optional.
  ASSERT_TRUE(input.has_value());
  EXPECT_EQ(input->outcome, c.outcome);
  EXPECT_EQ(input->text, c.text);
  const std::vector<ToneEvent> refusal = {{2000, 0.75}, {600, 0.5}};
  // The whole tone list is compared, so a case marked refused needs exactly one refused key; two
  // would leave four tones and fail.
  EXPECT_EQ(console.tones() == refusal, c.refused);
}

// With "Ab,C" and length 3 the refused b takes no place, so A, the comma and C fill the buffer and
// end the entry without Enter.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditorTest,
    ::testing::Values(EditCase{"EnterEndsTheText", FieldType::GEN, 8, "abc\r", Outcome::kText, "abc", false},
                      EditCase{"EnterAtOnceIsNothing", FieldType::GEN, 8, "\r", Outcome::kNothingEntered, "", false},
                      EditCase{"EscCancels", FieldType::GEN, 8, "ab\x1b", Outcome::kCancelled, "", false},
                      EditCase{"FullBufferNeedsNoEnter", FieldType::NUM, 2, "12", Outcome::kText, "12", false},
                      EditCase{"NumRefusesALetter", FieldType::NUM, 2, "A1\r", Outcome::kText, "1", true},
                      EditCase{"NumTakesAComma", FieldType::NUM, 2, ",\r", Outcome::kText, ",", false},
                      EditCase{"AlfTakesCapitalsOnly", FieldType::ALF, 3, "Ab,C", Outcome::kText, "A,C", true},
                      EditCase{"BackspaceOnNothingIsRefused", FieldType::GEN, 4, "\bx\r", Outcome::kText, "x", true},
                      EditCase{"ControlKeysAreRefused", FieldType::GEN, 4, "a\tb\r", Outcome::kText, "ab", true}),
    kesto::testing::CaseName());

TEST(LineEditor, ExtendedKeysAreIgnored) {
  ScriptedConsole console;
  console.push_extended(scan::kLeft);
  console.push_keys("7\r");
  auto input = LineEditor(console, 5, 10, FieldType::NUM, 2);
  ASSERT_TRUE(input.has_value());
  EXPECT_EQ(input->text, "7");
  EXPECT_TRUE(console.tones().empty());
}

TEST(LineEditor, TheOldValueGivesWayToDotsAtTheFirstKey) {
  ScriptedConsole console;
  console.locate(5, 10);
  console.print("OLDVALUE");
  console.push_keys("ab");
  EXPECT_FALSE(LineEditor(console, 5, 10, FieldType::GEN, 6).has_value());
  // The field is six wide: two letters and four dots cover OLDVAL, and UE beyond it stays.
  EXPECT_EQ(console.text_at(5, 10, 8), "ab....UE");
  EXPECT_EQ(console.col(), 12);
}

TEST(LineEditor, BackspaceLeavesADot) {
  ScriptedConsole console;
  console.push_keys("abc\b\b");
  EXPECT_FALSE(LineEditor(console, 5, 10, FieldType::GEN, 6).has_value());
  EXPECT_EQ(console.text_at(5, 10, 6), "a.....");
  // Three letters less two backspaces leave one, so the cursor stands at 10 + 1.
  EXPECT_EQ(console.col(), 11);
}

TEST(LineEditor, EndOfInputIsNoAnswer) {
  ScriptedConsole console;
  EXPECT_FALSE(LineEditor(console, 1, 1, FieldType::GEN, 8).has_value());
}

TEST(AskYesNo, YesNoOrKeep) {
  ScriptedConsole console;
  console.push_keys("yN\r");
  EXPECT_EQ(AskYesNo(console), YesNo::kYes);
  EXPECT_EQ(AskYesNo(console), YesNo::kNo);
  EXPECT_EQ(AskYesNo(console), YesNo::kKeep);
  // Each call took one key, so the fourth finds none left.
  EXPECT_EQ(AskYesNo(console), std::nullopt);
}

TEST(AskYesNo, OtherKeysBeepAndWaitOn) {
  ScriptedConsole console;
  console.push_keys("x");
  // Here an extended key beeps like a wrong letter, whereas LineEditor passes over it silently.
  console.push_extended(scan::kF1);
  console.push_keys("n");
  EXPECT_EQ(AskYesNo(console), YesNo::kNo);
  EXPECT_THAT(console.tones(), ElementsAre(ToneEvent{1100, 0.15}, ToneEvent{1100, 0.15}));
}

}  // namespace
}  // namespace kesto
