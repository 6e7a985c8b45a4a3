// KESTO.DAT records built byte by byte from the record layout, for the tests
// of every program that reads or writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kesto::testing {

// A KESTO.DAT record, laid out field by field.
struct Golden {
  std::string name{};
  std::string desc = std::string(77, '?');
  std::array<std::int16_t, 5> counts{};  // Scr Blt Dir Dor Msg
  std::int16_t net = 0;
  std::array<std::int16_t, 9> colors{112, 112, 112, 112, 112, 112, 112, 112, 112};
  std::array<std::uint8_t, 4> reserved{};
  std::int16_t security = 0;
};

inline void put16(std::string& b, std::size_t at, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  b[at] = static_cast<char>(u & 0xFF);
  b[at + 1] = static_cast<char>(u >> 8);
}

inline std::int16_t get16(std::string_view b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

inline std::string golden(const Golden& g) {
  std::string b(126, '\0');
  auto text = [&](std::size_t at, std::size_t width, const std::string& s) {
    for (std::size_t i = 0; i < width; ++i) b[at + i] = i < s.size() ? s[i] : ' ';
  };
  text(0, 13, g.name);
  text(13, 77, g.desc);
  for (std::size_t i = 0; i < 5; ++i) put16(b, 90 + 2 * i, g.counts[i]);
  put16(b, 100, g.net);
  for (std::size_t i = 0; i < 9; ++i) put16(b, 102 + 2 * i, g.colors[i]);
  for (std::size_t i = 0; i < 4; ++i) b[120 + i] = static_cast<char>(g.reserved[i]);
  put16(b, 124, g.security);
  return b;
}

}  // namespace kesto::testing
