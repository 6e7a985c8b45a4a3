/*
 * Checks the conversion of four-byte MBF numbers to double with exact comparisons, which work
 * because the expected values are exactly representable.
 */
#include "shared/mbf.h"
#include "tests/support/scripted_run.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace kesto {
namespace {

// The last byte is the exponent and the first three the mantissa, lowest byte first, with the sign
// in the top bit of the third. The value is 1.mantissa times 2^(exponent - 129): 00 00 40 82 is
// 1.5 * 2 = 3. Exponents 0, 1 and 2 give zero whatever the mantissa holds.
struct MbfCase {
  const char* name;
  std::array<std::uint8_t, 4> bytes;
  double value;
};
void PrintTo(const MbfCase& c, std::ostream* os) { *os << c.name; }

class MbfTest : public ::testing::TestWithParam<MbfCase> {};

TEST_P(MbfTest, Converts) { EXPECT_EQ(mbf_to_double(GetParam().bytes), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(
    Vectors, MbfTest,
    ::testing::Values(
        MbfCase{"One", {0x00, 0x00, 0x00, 0x81}, 1.0}, MbfCase{"Two", {0x00, 0x00, 0x00, 0x82}, 2.0},
        MbfCase{"Three", {0x00, 0x00, 0x40, 0x82}, 3.0}, MbfCase{"Four", {0x00, 0x00, 0x00, 0x83}, 4.0},
        MbfCase{"Large", {0x40, 0xC5, 0x6A, 0x92}, 240405.0}, MbfCase{"Half", {0x00, 0x00, 0x00, 0x80}, 0.5},
        MbfCase{"MinusOne", {0x00, 0x00, 0x80, 0x81}, -1.0}, MbfCase{"Int16Max", {0x00, 0xFE, 0x7F, 0x8F}, 32767.0},
        MbfCase{"Uint16Max", {0x00, 0xFF, 0x7F, 0x90}, 65535.0}, MbfCase{"ZeroExponent", {0x12, 0x34, 0x56, 0x00}, 0.0},
        MbfCase{"ExponentOne", {0xFF, 0xFF, 0xFF, 0x01}, 0.0}, MbfCase{"ExponentTwo", {0x00, 0x00, 0x00, 0x02}, 0.0},
        // The smallest exponent that still gives a number: 2^-126.
        MbfCase{"ExponentThree", {0x00, 0x00, 0x00, 0x03}, 0x1p-126}),
    kesto::testing::CaseName());

}  // namespace
}  // namespace kesto
