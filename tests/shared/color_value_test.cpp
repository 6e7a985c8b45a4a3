// A stored ColorValue split into its foreground and background.
#include <gtest/gtest.h>

#include "shared/color_value.h"

namespace kesto {
namespace {

// Rounding goes towards minus infinity, not towards zero as C++ division does: -1 is -1 * 16 + 15.
TEST(ColorValueParts, SplitRoundsDown) {
  EXPECT_EQ(foreground_of(244), 15);
  EXPECT_EQ(background_of(244), 4);
  EXPECT_EQ(foreground_of(-1), -1);
  EXPECT_EQ(background_of(-1), 15);
  EXPECT_EQ(color_value(15, 4), 244);
}

}  // namespace
}  // namespace kesto
