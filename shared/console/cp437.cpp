/*
 * Converts between code page 437 bytes and UTF-8 text, one character at a time, with a char32_t in
 * the middle. Bytes index two glyph tables, and the way back searches that same mapping, so both
 * directions stay in step when a glyph changes. The string conversions loop over these steps, and
 * the UTF-8 one relies on the decoder reporting a length of at least 1 even when it fails.
 */
#include "shared/console/cp437.h"

#include <array>

namespace kesto {
namespace {

// Glyphs of the bytes 1-31 as the PC screen shows them.
constexpr char32_t kLow[33] = U"\u0000☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
// Bytes 128-255.
constexpr char32_t kHigh[129] =
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

// The lead byte's high bits tell the sequence length and each later byte carries six bits: U+2591
// (░) becomes E2 96 91.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte == 127) return U'⌂';
  if (byte < 128) return byte;
  return kHigh[byte - 128];
}

std::optional<std::uint8_t> unicode_to_cp437(char32_t c) {
  if (c < 128) return static_cast<std::uint8_t>(c);  // ASCII and the control codes as they are
  // Byte 127 is left out here because its glyph ⌂ is tested after the loop.
  for (int b = 1; b < 256; ++b)
    if (b != 127 && cp437_to_unicode(static_cast<std::uint8_t>(b)) == c) return static_cast<std::uint8_t>(b);
  if (c == U'⌂') return 127;
  if (c == U'β') return 0xE1;  // often typed for the German sharp s
  if (c == U'Ω') return 0xEA;
  return std::nullopt;
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(b)));
  return out;
}

std::optional<char32_t> decode_utf8(std::string_view bytes, std::size_t& length) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  // Set before any return, so that a caller can step over one bad byte and try again.
  length = 1;
  if (bytes.empty()) return std::nullopt;
  std::uint8_t lead = byte(0);
  if (lead < 0x80) return lead;
  std::size_t need;
  char32_t c;
  // C0 and C1 could only start overlong forms. `need` counts the bytes after the lead.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2, c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3, c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (bytes.size() < need + 1) return std::nullopt;
  for (std::size_t i = 1; i <= need; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  // E0 80 80 gives 0, below the 0x800 that three bytes must reach, and is refused.
  if (c < kMin[need] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  length = need + 1;
  return c;
}

std::string utf8_to_cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    std::size_t length;
    auto c = decode_utf8(utf8, length);
    auto b = c ? unicode_to_cp437(*c) : std::nullopt;
    // A cut-off E2 82 gives two '?', one for each byte skipped, while a whole character without a
    // mapping gives one.
    out += b ? static_cast<char>(*b) : '?';
    utf8.remove_prefix(length);
  }
  return out;
}

}  // namespace kesto
