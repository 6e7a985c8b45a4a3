// Helpers for the viewer's tests: a display's lines as text and colours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/console/cp437.h"
#include "tests/viewer/render_whole.h"
#include "viewer/display_interpreter.h"

namespace kesto::viewer::testing {

inline const MacroText kMacros{"12-24-26", "09:15"};

// Each line's characters as UTF-8.
inline std::vector<std::string> texts(const ScreenLines& lines) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string bytes;
    for (const Cell& cell : lines.cells(i)) bytes += static_cast<char>(cell.ch);
    out.push_back(cp437_to_utf8(bytes));
  }
  return out;
}

inline std::vector<std::string> texts_of(std::string_view file) { return texts(interpret(file, kMacros)); }

// The colour of every cell of a line as the PCBoard code's two hex digits
// ("1F"), one blank between cells.
inline std::string colours(const ScreenLines& lines, std::size_t line) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const Cell& cell : lines.cells(line)) {
    if (!out.empty()) out += ' ';
    out += kHex[(cell.bg & 7) + (cell.fg >= 16 ? 8 : 0)];
    out += kHex[cell.fg & 15];
  }
  return out;
}

// A display file rendered whole with the tests' date and time.
template <class Output, class... Args>
std::string rendered(std::string_view file, Args... args) {
  return render_whole<Output>(file, kMacros, args...);
}

}  // namespace kesto::viewer::testing
