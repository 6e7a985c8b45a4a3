// A key as a DOS program reads it: one code page 437 byte, or the byte 0
// followed by a PC scan code.
#pragma once

#include <cstdint>

namespace kesto {

struct Key {
  std::uint8_t code = 0;  // 0 for an extended key
  std::uint8_t scan = 0;  // scan code of an extended key

  static constexpr Key plain(std::uint8_t c) { return Key{c, 0}; }
  static constexpr Key extended(std::uint8_t s) { return Key{0, s}; }
  constexpr bool is_extended() const { return code == 0; }
  friend constexpr bool operator==(Key, Key) = default;
};

namespace keys {
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kBell = 7;
}  // namespace keys

namespace scan {
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
// Function key n (1-12) as its scan code.
constexpr std::uint8_t function_key(int n) {
  return static_cast<std::uint8_t>(n <= 10 ? kF1 + (n - 1) : kF11 + (n - 11));
}
// Alt+letter: the letter's scan code.
inline constexpr std::uint8_t kAltT = 20;
inline constexpr std::uint8_t kAltP = 25;
inline constexpr std::uint8_t kAltD = 32;
inline constexpr std::uint8_t kAltJ = 36;
inline constexpr std::uint8_t kAltX = 45;
inline constexpr std::uint8_t kAltN = 49;
inline constexpr std::uint8_t kAltM = 50;
// Scan code of Alt + letter ('A'..'Z', either case); 0 for other characters.
std::uint8_t alt_scan(char letter);
}  // namespace scan

}  // namespace kesto
