/*
 * Checks how numbers become text and text becomes numbers. Rounding comes first, because the
 * 16-bit conversion and the templates use the same half-to-even rule. Two kinds of output follow:
 * templates of fixed width, and free format with a sign position in front and a blank behind. The
 * parser tests cover the way back, and the last test holds the quick writer to the template
 * writer's text, so a change to one must be made in the other.
 */
#include "shared/number_format.h"
#include "tests/support/scripted_run.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace kesto {
namespace {

struct RoundCase {
  const char* name;
  double value;
  double rounded;
};
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, Rounds) { EXPECT_EQ(round_half_even(GetParam().value), GetParam().rounded); }

INSTANTIATE_TEST_SUITE_P(Values, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{"HalfUpToEven", 1.5, 2}, RoundCase{"HalfDownToEven", 2.5, 2},
                                           RoundCase{"NegativeHalf", -2.5, -2}, RoundCase{"NegativeHalfOdd", -1.5, -2},
                                           RoundCase{"HalfToZero", 0.5, 0}, RoundCase{"JustBelowHalf", 2.4999, 2},
                                           RoundCase{"JustAboveHalf", 2.5001, 3}, RoundCase{"Negative", -3.7, -4},
                                           RoundCase{"Whole", 7, 7}, RoundCase{"Huge", 1e300, 1e300}),
                         kesto::testing::CaseName());

TEST(NumberFormatTest, Int16SaturatesToTheNearestValue) {
  EXPECT_EQ(to_int16_saturated(40000), 32767);
  EXPECT_EQ(to_int16_saturated(-40000), -32768);
  // The value is rounded and limited to the range: 32767.4 rounds to 32767, and the tie -32768.5
  // goes to the even -32768, so both stay inside it. Values such as 40000 stop at the nearest end
  // and don't wrap.
  EXPECT_EQ(to_int16_saturated(32767.4), 32767);
  EXPECT_EQ(to_int16_saturated(-32768.5), -32768);
  EXPECT_EQ(to_int16_saturated(12.5), 12);
  EXPECT_EQ(to_int16_saturated(13.5), 14);
  EXPECT_EQ(to_int16_saturated(-0.4), 0);
}

struct TemplateCase {
  const char* name;
  double value;
  const char* picture;
  const char* text;
};
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }

class FormatTemplateTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(FormatTemplateTest, Formats) {
  EXPECT_EQ(format_template(GetParam().value, GetParam().picture), GetParam().text);
}

// Each picture character is one position, and a minus sign needs one too. -99 fills "###", but
// -100 needs four, so the whole number is written after a "%" instead of being cut. Rounding comes
// before the width check and the sign: 12.7 becomes 13, and -0.4 becomes 0 without a minus. Commas
// count as well: 12345 takes six of the seven positions in "###,###", while -123456 would take
// eight. An empty picture has no room even for 0.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatTemplateTest,
    ::testing::Values(TemplateCase{"RightAligned", 5, "###", "  5"}, TemplateCase{"Zero", 0, "####", "   0"},
                      TemplateCase{"Full", 999, "###", "999"}, TemplateCase{"FourPlacesFull", 9999, "####", "9999"},
                      TemplateCase{"OnePlace", 7, "#", "7"}, TemplateCase{"TwoPlacesOverflow", 100, "##", "%100"},
                      TemplateCase{"NoPlaces", 0, "", "%0"}, TemplateCase{"Overflow", 1000, "###", "%1000"},
                      TemplateCase{"Negative", -5, "###", " -5"}, TemplateCase{"NegativeFull", -99, "###", "-99"},
                      TemplateCase{"NegativeOverflow", -100, "###", "%-100"},
                      TemplateCase{"RoundedHalfEven", 2.5, "###", "  2"},
                      TemplateCase{"RoundedUp", 12.7, "####", "  13"},
                      TemplateCase{"SmallNegativeRoundsToZero", -0.4, "###", "  0"},
                      TemplateCase{"CommaNotNeeded", 999, "###,###", "    999"},
                      TemplateCase{"CommaTwoDigits", 10, "###,###", "     10"},
                      TemplateCase{"CommaFiveDigits", 12345, "###,###", " 12,345"},
                      TemplateCase{"CommaOneGroup", 1234, "###,###", "  1,234"},
                      TemplateCase{"CommaFull", 123456, "###,###", "123,456"},
                      TemplateCase{"CommaNegative", -1234, "###,###", " -1,234"},
                      TemplateCase{"CommaOverflow", 1234567, "###,###", "%1,234,567"},
                      TemplateCase{"CommaOverflowRounded", 1234567.8, "###,###", "%1,234,568"},
                      TemplateCase{"CommaNegativeOverflow", -123456, "###,###", "%-123,456"}),
    kesto::testing::CaseName());

struct FreeCase {
  const char* name;
  double value;
  const char* text;
};
void PrintTo(const FreeCase& c, std::ostream* os) { *os << c.name; }

class FormatFreeTest : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FormatFreeTest, FormatsWithBlanks) { EXPECT_EQ(format_free(GetParam().value), GetParam().text); }

TEST_P(FormatFreeTest, PlainHasTheSameDigitsWithoutBlanks) {
  std::string free = GetParam().text;
  // Derives the plain text from the free one by dropping the sign blank and the closing blank, so
  // " 10.5 " becomes "10.5". A minus in front stays, as it belongs to the number.
  std::string expected = free.substr(free[0] == ' ' ? 1 : 0);
  expected.pop_back();
  EXPECT_EQ(format_plain(GetParam().value), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatFreeTest,
    ::testing::Values(
        FreeCase{"One", 1, " 1 "}, FreeCase{"Zero", 0, " 0 "}, FreeCase{"NegativeZero", -0.0, " 0 "},
        FreeCase{"Negative", -3, "-3 "}, FreeCase{"Fraction", 10.5, " 10.5 "},
        FreeCase{"NegativeFraction", -0.25, "-0.25 "}, FreeCase{"SevenDigitsKept", 1234.567, " 1234.567 "},
        FreeCase{"RoundedToSevenDigits", 1234567.8, " 1234568 "}, FreeCase{"RoundedFraction", 3.14159265, " 3.141593 "},
        FreeCase{"NoTrailingZeros", 2.5000001, " 2.5 "}, FreeCase{"BinaryNoise", 0.1 + 0.2, " 0.3 "},
        FreeCase{"SmallFraction", 0.000123, " 0.000123 "}, FreeCase{"LargeFraction", 12345678.9, " 12345680 "},
        FreeCase{"LargeWhole", 240405, " 240405 "}, FreeCase{"WholeBeyondSevenDigits", 123456789, " 123456789 "}),
    kesto::testing::CaseName());

struct ValueCase {
  const char* name;
  const char* text;
  double value;
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class NumericValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumericValueTest, Reads) { EXPECT_EQ(numeric_value(GetParam().text), GetParam().value); }

// Reading skips leading blanks and stops at the first character that can't continue the number, so
// "1.2.3" gives 1.2. Text without a digit gives 0, not an error.
INSTANTIATE_TEST_SUITE_P(Values, NumericValueTest,
                         ::testing::Values(ValueCase{"LeadingBlanksThenJunk", "  12abc", 12},
                                           ValueCase{"Negative", "-1", -1}, ValueCase{"Plus", "+7", 7},
                                           ValueCase{"Empty", "", 0}, ValueCase{"Decimal", "3.5", 3.5},
                                           ValueCase{"LeadingPoint", ".5", 0.5}, ValueCase{"TrailingPoint", "5.", 5},
                                           ValueCase{"SecondPointStops", "1.2.3", 1.2}, ValueCase{"SignAlone", "-", 0},
                                           ValueCase{"PointAlone", ".", 0}, ValueCase{"Letters", "abc", 0},
                                           ValueCase{"BlankStops", "1 2", 1}, ValueCase{"TrailingBlanks", "20   ", 20},
                                           ValueCase{"Fraction", "-0.25x", -0.25},
                                           ValueCase{"NoDigitsAfterSign", "+x", 0}),
                         kesto::testing::CaseName());

TEST(NumericValueTest, DigitsBeyondTheRangeGiveTheLargestValue) {
  // 400 nines exceed the range of a double, yet the result is the largest finite value and not
  // infinity. The second text, 10^-401, is too small to represent and becomes 0.
  EXPECT_EQ(numeric_value(std::string(400, '9')), std::numeric_limits<double>::max());
  EXPECT_EQ(numeric_value("0." + std::string(400, '0') + "1"), 0);
}

// The menu's quick writer gives the template's text for every value it can
// meet: fitting, one over the places, far over, negative.
TEST(WritePlacesTest, WritesWhatTheTemplateWrites) {
  for (std::size_t places = 1; places <= 4; ++places) {
    const std::string picture(places, '#');
    std::vector<std::int64_t> values;
    // The single steps cross 99 to 100, 999 to 1000 and 9999 to 10000, where a number outgrows
    // two, three and four places. Negative values and those above 10100 move by 97 to keep the run
    // short.
    for (std::int64_t value = -1200; value <= 120000; value += value < 0 || value > 10100 ? 97 : 1)
      values.push_back(value);
    for (std::int64_t value : {1000000, 10000000, 99999999, 100000000, 100000001, 2147483647}) values.push_back(value);
    for (std::int64_t value : values) {
      // Both writers return the position after their last character, so the length is a pointer
      // difference and no terminator is needed. The longest text here is "%2147483647", 11
      // characters, well within 64.
      char quick[64], full[64];
      const std::string_view a(quick, static_cast<std::size_t>(write_places(quick, value, places) - quick));
      const std::string_view b(full, static_cast<std::size_t>(write_template(full, value, picture) - full));
      ASSERT_EQ(a, b) << "value " << value << " picture " << picture;
    }
  }
}

}  // namespace
}  // namespace kesto
