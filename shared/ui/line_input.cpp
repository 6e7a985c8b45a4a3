/*
 * Reads a typed line key by key with its echo, and builds numeric input on top of it. input_number
 * loops over prompt, input_line and parse_number until the text parses or the input ends. An empty
 * optional means end of input from input_line but a refused text from parse_number, so
 * input_number tests the two separately.
 */
#include "shared/ui/line_input.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "shared/console/console_backend.h"

namespace kesto {
namespace {

constexpr std::size_t kMaxLineLength = 255;

// A number as a BASIC INPUT statement takes it: sign, digits, point, exponent.
std::optional<double> parse_number(std::string_view text) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0.0;
  auto last = text.find_last_not_of(' ');
  std::string s(text.substr(first, last - first + 1));
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass while "-" and "." are
  // refused.
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    // strtod does not know the D exponent, so "1D3" is turned into "1E3" and gives 1000.
    s[i] = 'E';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  // Anything left over refuses the whole text: "12A" stops at index 2 of 3.
  if (i != s.size()) return std::nullopt;
  double value = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;  // overflow: asked again
  return value;
}

}  // namespace

std::optional<std::string> input_line(Console& console) {
  const bool was_visible = console.cursor_visible();
  console.show_cursor(true);
  std::string line;
  // Where each echoed character went, so Backspace can blank it.
  std::vector<std::pair<int, int>> echoed;
  std::optional<std::string> result;
  // One wait for the whole line: the backend shows each echo as it waits.
  console.present();
  while (true) {
    auto key = console.backend().wait_key();
    // Text typed before the input ended is dropped, as result is still empty.
    if (!key) break;
    if (key->is_extended()) continue;
    if (key->code == keys::kEnter) {
      console.print_line();
      result = line;
      break;
    }
    if (key->code == keys::kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      // echoed grows and shrinks together with line, so it has an entry whenever line is not
      // empty.
      auto [r, c] = echoed.back();
      echoed.pop_back();
      console.locate(r, c);
      console.print(" ");
      console.locate(r, c);
      continue;
    }
    if (key->code < 32 || line.size() >= kMaxLineLength) continue;
    // The position must be taken before the print, which moves the cursor.
    echoed.emplace_back(console.row(), console.col());
    line += static_cast<char>(key->code);
    console.print(std::string_view(&line.back(), 1));
  }
  console.show_cursor(was_visible);
  return result;
}

std::optional<double> input_number(Console& console, std::string_view prompt) {
  while (true) {
    console.print(prompt);
    auto line = input_line(console);
    if (!line) return std::nullopt;
    if (auto number = parse_number(*line)) return number;
    console.print_line("Redo from start");
  }
}

}  // namespace kesto
