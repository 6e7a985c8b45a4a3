// Which colours the terminal is sent, and the 256-colour stand-ins for the
// PC's sixteen.
#include "shared/console/posix/terminfo.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_run.h"

namespace kesto {
namespace {

// Checks how the colour depth follows from two environment values and terminfo's colour count, and
// which 256-colour index stands in for a PC colour. Each row of the depth table runs as its own
// test.
struct DepthCase {
  const char* name;
  const char* colorterm;
  const char* kesto_colors;
  int terminfo_colors;
  ColorDepth want;
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in DepthCase's
// namespace.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class ColorDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(ColorDepthTest, FollowsTheEnvironmentThenTerminfo) {
  const DepthCase& c = GetParam();
  EXPECT_EQ(choose_color_depth(c.colorterm, c.kesto_colors, c.terminfo_colors), c.want);
}

// A nullptr stands for an unset variable. Counts below 256, such as 88, give sixteen colours, and
// so does -1.
INSTANTIATE_TEST_SUITE_P(
    Environments, ColorDepthTest,
    ::testing::Values(DepthCase{"TrueColor", "truecolor", nullptr, 8, ColorDepth::kDirect},
                      DepthCase{"TwentyFourBit", "24bit", nullptr, 256, ColorDepth::kDirect},
                      DepthCase{"KestoColorsSixteenWins", "truecolor", "16", 256, ColorDepth::kAnsi16},
                      DepthCase{"TerminfoOf256", nullptr, nullptr, 256, ColorDepth::kIndexed256},
                      DepthCase{"OtherColortermIsNoPromise", "yes", nullptr, 256, ColorDepth::kIndexed256},
                      DepthCase{"EmptyColorterm", "", nullptr, 88, ColorDepth::kAnsi16},
                      DepthCase{"TerminfoOf16", nullptr, nullptr, 16, ColorDepth::kAnsi16},
                      DepthCase{"OtherKestoColorsIsIgnored", nullptr, "256", 8, ColorDepth::kAnsi16},
                      DepthCase{"NoColoursAtAll", nullptr, nullptr, -1, ColorDepth::kAnsi16}),
    testing::CaseName());

// xterm's cube levels are 0, 95, 135, 175, 215, 255, its greys 8, 18 ... 238.
TEST(Nearest256Color, PicksTheClosestCubeOrGreyEntry) {
  // Entry 0 is black too, but terminals let users redefine 0 to 15; the cube is fixed.
  EXPECT_EQ(nearest_256_color(kVgaPalette[0]), 16);    // black: cube 0,0,0
  // Cube index is 16 + 36r + 6g + b: 175,95,0 is levels 3,1,0, so 16 + 108 + 6 = 130.
  EXPECT_EQ(nearest_256_color(kVgaPalette[6]), 130);   // brown: cube 175,95,0
  // Greys start at 232 in steps of 10: 232 + (168 - 8) / 10 = 248.
  EXPECT_EQ(nearest_256_color(kVgaPalette[7]), 248);   // light grey: grey 168
  EXPECT_EQ(nearest_256_color(kVgaPalette[8]), 240);   // dark grey: grey 88
  EXPECT_EQ(nearest_256_color(kVgaPalette[11]), 87);   // light cyan: cube 95,255,255
  EXPECT_EQ(nearest_256_color(kVgaPalette[14]), 227);  // yellow: cube 255,255,95
  EXPECT_EQ(nearest_256_color(kVgaPalette[15]), 231);  // white: cube 255,255,255
}

}  // namespace
}  // namespace kesto
