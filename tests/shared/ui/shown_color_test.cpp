// How a stored ColorValue shows on the screen.
#include <gtest/gtest.h>

#include "shared/ui/shown_color.h"
#include "tests/support/scripted_run.h"

namespace kesto {
namespace {

// Each case pairs a stored number with the colours expected from it: the foreground is the value
// divided by 16 and the background the remainder, so 244 = 15 * 16 + 4 gives {15, 4}. Zero is the
// exception and shows as {7, 0}. A background keeps its low three bits: 31 = 1 * 16 + 15 gives 15
// & 7 = 7.
struct ShownCase {
  const char* name;
  ColorValue value;
  Color shown;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShownCase.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class ShownColorTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownColorTest, FollowsTheDisplayRule) { EXPECT_EQ(shown_color(GetParam().value), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(Cases, ShownColorTest,
                         ::testing::Values(ShownCase{"BlackOnBlackShowsLightGrey", 0, {7, 0}},
                                           ShownCase{"LightGreyOnBlack", 112, {7, 0}},
                                           ShownCase{"BrightWhiteOnRed", 244, {15, 4}},
                                           ShownCase{"LightGreenOnBlue", 161, {10, 1}},
                                           ShownCase{"BlackOnLightGrey", 7, {0, 7}},
                                           // The console has eight backgrounds: 15 shows as 7.
                                           ShownCase{"BackgroundAboveSevenKeepsItsLowBits", 31, {1, 7}},
                                           ShownCase{"ForegroundSixteenBlinksBlack", 257, {16, 1}}),
                         testing::CaseName());

}  // namespace
}  // namespace kesto
