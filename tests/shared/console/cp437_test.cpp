/*
 * Checks code page 437 against Unicode in both directions: a table of known glyphs, a round trip
 * of bytes 1 to 255 through UTF-8, and text with no place in the code page.
 */
#include "shared/console/cp437.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

TEST(Cp437, GlyphsOfThePcScreen) {
  struct Case {
    std::uint8_t byte;
    char32_t unicode;
  } cases[] = {{0x01, U'☺'}, {0x10, U'►'}, {0x11, U'◄'}, {0x18, U'↑'},     {0x1B, U'←'}, {0x41, U'A'},
               {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x82, U'é'}, {0x9E, U'₧'},     {0xB0, U'░'}, {0xB3, U'│'},
               {0xC4, U'─'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xDA, U'┌'},     {0xDB, U'█'}, {0xE1, U'ß'},
               {0xE6, U'µ'}, {0xFD, U'²'}, {0xFE, U'■'}, {0xFF, U'\u00A0'}};
  for (auto c : cases) {
    EXPECT_EQ(cp437_to_unicode(c.byte), c.unicode) << int(c.byte);
    EXPECT_EQ(unicode_to_cp437(c.unicode), c.byte) << int(c.byte);
  }
}

TEST(Cp437, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  // Byte 0 is left out of the round trip.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(all)), all);
}

TEST(Cp437, Utf8TextOutsideTheCodePageBecomesQuestionMarks) {
  // A valid character outside the page costs one question mark, however many bytes it has; an
  // ill-formed sequence costs one per byte.
  EXPECT_EQ(utf8_to_cp437("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"), "caf\x82 ? ?");
  EXPECT_EQ(utf8_to_cp437("\xc3"), "?");       // cut short
  EXPECT_EQ(utf8_to_cp437("\xc0\xaf"), "??");  // overlong
  EXPECT_EQ(unicode_to_cp437(U'€'), std::nullopt);
}

}  // namespace
}  // namespace kesto
