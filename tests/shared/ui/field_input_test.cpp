// The field input: what each type takes, how it ends, what the screen shows.
#include <gtest/gtest.h>

#include <string>

#include "shared/console/scripted_console.h"
#include "shared/ui/field_input.h"
#include "tests/support/scripted_run.h"

namespace kesto {
namespace {

using Outcome = FieldResult::Outcome;
// A single step, so each refused key adds one entry to console.tones() and the tests can count
// refusals by its size.
constexpr ToneStep kRefusal[] = {{880, 1}};

// keys holds the whole typed input, control bytes included; refusals is how many of those keys
// must sound the tone.
struct InputCase {
  const char* name;
  FieldType type;
  std::size_t length;
  std::string keys;
  Outcome outcome;
  std::string text;
  int refusals;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class FieldInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(FieldInputTest, TakesWhatItsTypeAllows) {
  const InputCase& c = GetParam();
  ScriptedConsole console;
  console.push_keys(c.keys);
  auto result = field_input(console, {3, 5, c.type, c.length, DotsShown::kAtStart, kRefusal});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->outcome, c.outcome);
  EXPECT_EQ(result->text, c.text);
  EXPECT_EQ(static_cast<int>(console.tones().size()), c.refusals);
}

// A full field ends by itself: 1234 typed into three places gives 123 with no Enter. In the "A,b"
// case A and the comma are taken, b sounds one tone and is dropped, and Enter returns what is
// left. Backspace after ab, then c, gives ac. Esc returns empty text even after ab was typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldInputTest,
    ::testing::Values(
        InputCase{"FourthDigitIsNotWaitedFor", FieldType::NUM, 3, "1234", Outcome::kText, "123", 0},
        InputCase{"EnterOnEmptyIsNothingEntered", FieldType::NUM, 3, "\r", Outcome::kNothingEntered, "", 0},
        InputCase{"EscCancelsWhateverWasTyped", FieldType::GEN, 5, "ab\x1b", Outcome::kCancelled, "", 0},
        InputCase{"NumTakesAComma", FieldType::NUM, 4, "12,3\r", Outcome::kText, "12,3", 0},
        InputCase{"AlfTakesACommaAndRefusesLowerCase", FieldType::ALF, 4, "A,b\r", Outcome::kText, "A,", 1},
        InputCase{"GenTakesAnyPrintable", FieldType::GEN, 4, "a ~\r", Outcome::kText, "a ~", 0},
        InputCase{"NumBackspaceOnEmptyRefused", FieldType::NUM, 2, "\b1\r", Outcome::kText, "1", 1},
        InputCase{"AlfBackspaceOnEmptyRefused", FieldType::ALF, 2, "\bA\r", Outcome::kText, "A", 1},
        InputCase{"GenBackspaceOnEmptyRefused", FieldType::GEN, 2, "\bx\r", Outcome::kText, "x", 1},
        InputCase{"BackspaceDropsTheLastCharacter", FieldType::GEN, 4, "ab\bc\r", Outcome::kText, "ac", 0},
        InputCase{"ControlBytesAreRefused", FieldType::GEN, 4, "\x01x\r", Outcome::kText, "x", 1}),
    testing::CaseName());

// An extended key makes no sound, unlike the control byte in the cases above, which is refused
// with a tone.
TEST(FieldInput, ExtendedKeysAreIgnored) {
  ScriptedConsole console;
  console.push_extended(scan::kUp);
  console.push_keys("7\r");
  auto result = field_input(console, {1, 1, FieldType::NUM, 2, DotsShown::kAtStart, kRefusal});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->text, "7");
  EXPECT_TRUE(console.tones().empty());
}

// Two of five digits are typed before the keys run out: the partial 12 is not returned as text.
TEST(FieldInput, EndOfInputIsNoResult) {
  ScriptedConsole console;
  console.push_keys("12");
  EXPECT_FALSE(field_input(console, {1, 1, FieldType::NUM, 5, DotsShown::kAtStart, kRefusal}));
}

TEST(FieldInput, DotsShowTheLengthAtOnceOrWithTheFirstKey) {
  for (DotsShown dots : {DotsShown::kAtStart, DotsShown::kWithFirstKey}) {
    ScriptedConsole console;
    // The old text fills columns 10 to 17, the field only 10 to 15. After a, b and Backspace, a
    // stands at 10, dots at 11 to 15, and UE beyond the field is untouched; the cursor is back at
    // 11.
    console.put(4, 10, kPlainColor, "OLDVALUE");
    console.push_keys("ab\b");
    // Ends at the end of input; the screen shows what the keys did.
    EXPECT_FALSE(field_input(console, {4, 10, FieldType::GEN, 6, dots, kRefusal}));
    EXPECT_EQ(console.text_at(4, 10, 8), "a.....UE") << static_cast<int>(dots);
    EXPECT_EQ(console.col(), 11);
  }
  // With no key at all, kWithFirstKey must leave the old value on the screen.
  ScriptedConsole untouched;
  untouched.put(4, 10, kPlainColor, "OLDVALUE");
  EXPECT_FALSE(field_input(untouched, {4, 10, FieldType::GEN, 6, DotsShown::kWithFirstKey, kRefusal}));
  EXPECT_EQ(untouched.text_at(4, 10, 8), "OLDVALUE");
}

struct NumberCase {
  const char* name;
  FieldResult result;
  long value;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class LeadingNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberTest, IsTheLeadingDigits) { EXPECT_EQ(leading_number(GetParam().result), GetParam().value); }

// Cancelled, empty and comma-first input all give 0, so a caller that must tell them from a typed
// 0 has to look at the result itself. Reading stops at the comma: "12,3" gives 12.
INSTANTIATE_TEST_SUITE_P(Cases, LeadingNumberTest,
                         ::testing::Values(NumberCase{"Digits", {Outcome::kText, "24"}, 24},
                                           NumberCase{"CommaEndsTheNumber", {Outcome::kText, "12,3"}, 12},
                                           NumberCase{"CommaFirstIsZero", {Outcome::kText, ",5"}, 0},
                                           NumberCase{"NothingEnteredIsZero", {Outcome::kNothingEntered, ""}, 0},
                                           NumberCase{"CancelledIsZero", {Outcome::kCancelled, ""}, 0},
                                           NumberCase{"LeadingZeros", {Outcome::kText, "007"}, 7}),
                         testing::CaseName());

}  // namespace
}  // namespace kesto
