// Screens written out by hand: a line's text and one colour digit a cell,
// checked against the cells a program drew.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "shared/console/scripted_console.h"

namespace kesto::testing {

struct ExpectedLine {
  std::string text;              // UTF-8
  std::string colours;           // one digit a cell, the foreground: 0-9 A-F, G-V the same blinking
  std::string backgrounds = {};  // one digit a cell; empty where every background is black
};

inline char colour_digit(int colour) { return "0123456789ABCDEFGHIJKLMNOPQRSTUV"[colour & 31]; }

// "F1 74" is one F then four 7s.
inline std::string runs(std::string_view pattern) {
  std::string out;
  for (std::size_t at = 0; at < pattern.size();) {
    std::size_t end = pattern.find(' ', at);
    if (end == std::string_view::npos) end = pattern.size();
    out += std::string(std::stoul(std::string(pattern.substr(at + 1, end - at - 1))), pattern[at]);
    at = end + 1;
  }
  return out;
}

inline std::string foregrounds(std::span<const Cell> cells) {
  std::string out;
  for (const Cell& cell : cells) out += colour_digit(cell.fg);
  return out;
}

inline std::string backgrounds(std::span<const Cell> cells) {
  std::string out;
  for (const Cell& cell : cells) out += colour_digit(cell.bg);
  return out;
}

// The console's cells of `row` from `col`, as many as `expected` has colours,
// show its text in its colours.
inline ::testing::AssertionResult shows(const ScriptedConsole& console, int row, int col,
                                        const ExpectedLine& expected) {
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < expected.colours.size(); ++i)
    cells.push_back(console.cell(row, col + static_cast<int>(i)));
  const std::string text = console.text_at(row, col, static_cast<int>(cells.size()));
  const std::string bgs = expected.backgrounds.empty() ? std::string(cells.size(), '0') : expected.backgrounds;
  if (text == expected.text && foregrounds(cells) == expected.colours && backgrounds(cells) == bgs)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " from column " << col << "\n  text " << text << "\n  want "
                                       << expected.text << "\n  fg   " << foregrounds(cells) << "\n  want "
                                       << expected.colours << "\n  bg   " << backgrounds(cells) << "\n  want " << bgs;
}

}  // namespace kesto::testing
