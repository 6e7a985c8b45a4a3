#include "shared/text.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

TEST(TextTest, UpperCasesOnlyAsciiLetters) {
  EXPECT_EQ(upper_ascii("abc xyz AZ 09 {}`@"), "ABC XYZ AZ 09 {}`@");
  // Code page 437 letters such as \x84 (a umlaut) stay as they are.
  EXPECT_EQ(upper_ascii("\x84\x81\xE1z"), "\x84\x81\xE1Z");
}

TEST(TextTest, ComparesBytesAsUnsigned) {
  EXPECT_LT(compare_bytes("A", "\x80"), 0);
  EXPECT_GT(compare_bytes("\xFF", "z"), 0);
  EXPECT_EQ(compare_bytes("same", "same"), 0);
  EXPECT_LT(compare_bytes("ab", "abc"), 0);
  EXPECT_GT(compare_bytes("b", "abc"), 0);
  EXPECT_LT(compare_bytes("a", "b"), 0);
}

TEST(TextTest, Name13CutsOrPads) {
  EXPECT_EQ(name13("Main Board"), "Main Board   ");
  EXPECT_EQ(name13("A Very Long Conference"), "A Very Long C");
  EXPECT_EQ(name13(""), std::string(13, ' '));
}

TEST(TextTest, SameConferenceNameIgnoresCaseAndTail) {
  EXPECT_TRUE(same_conference_name("main board", "MAIN BOARD   "));
  EXPECT_TRUE(same_conference_name("Programmers Corner", "PROGRAMMERS CXX"));
  EXPECT_FALSE(same_conference_name("Main Board", "Main Boards"));
  // Only a-z fold: \x84 and \x8E (the two cases of a umlaut) differ.
  EXPECT_FALSE(same_conference_name("\x84", "\x8E"));
  EXPECT_TRUE(same_conference_name("", std::string(13, ' ')));
}

TEST(TextTest, TrimRightDropsOnlyTrailingBlanks) {
  EXPECT_EQ(trim_right("  a b  "), "  a b");
  EXPECT_EQ(trim_right("   "), "");
  EXPECT_EQ(trim_right("x\t"), "x\t");
}

}  // namespace
}  // namespace kesto
