// The menu's screen as the tests check it, cell by cell, and what the sysop
// is told when a program fails.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/menu/menu_run.h"

namespace kesto::menu::testing {

using Argv = std::vector<std::string>;

struct Placed {
  int row, col;
  std::string text;
  Color color;
};

inline const std::vector<Placed> kMenuScreen = {
    {2, 24, " Kesto CNFN MENU'ING SYSTEM ", {14, 4}},
    {5, 24, "C)", {14, 0}},
    {5, 27, " Configure Installation ", {15, 3}},
    {7, 24, "E)", {14, 0}},
    {7, 27, " Edit CNFN Appearences  ", {15, 3}},
    {9, 24, "U)", {14, 0}},
    {9, 27, " Update KESTO DATA File ", {15, 3}},
    {11, 24, "R)", {14, 0}},
    {11, 27, " Create the CNFN Report ", {15, 3}},
    {13, 24, "X)", {14, 0}},
    {13, 27, " Exit to DOS            ", {15, 3}},
    {18, 7, "Enter the Letter Corresponding to the Function you wish to Perform:", {7, 0}},
};

// Every cell of the screen: the placed texts on blanks in 7/0.
inline void expect_screen(const Snapshot& shown, const std::vector<Placed>& placed) {
  std::vector<std::vector<Cell>> expected(kScreenRows, std::vector<Cell>(kScreenCols));
  for (const Placed& p : placed)
    for (std::size_t i = 0; i < p.text.size(); ++i)
      expected[p.row - 1][p.col - 1 + i] = {static_cast<std::uint8_t>(p.text[i]), p.color.fg, p.color.bg};
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col)
      EXPECT_EQ(shown.cell(row, col), expected[row - 1][col - 1]) << "row " << row << " col " << col;
}

inline std::vector<Placed> menu_with(std::vector<Placed> more) {
  std::vector<Placed> placed = kMenuScreen;
  placed.insert(placed.end(), more.begin(), more.end());
  return placed;
}

struct FailureCase {
  const char* name;
  char key;
  ProgramOutcome outcome;
  std::string message;
};
inline void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// The failure is said on row 22 of the redrawn menu until the next key,
// which is a choice of its own.
inline void expect_failure_said(const FailureCase& c) {
  const std::string choice = std::string(1, c.key) + (c.key == 'R' ? "\r" : "");
  MenuRun waiting(choice, {c.outcome});
  waiting.run();
  EXPECT_EQ(waiting.status, 1);  // the input ended while the message waited
  expect_screen(waiting.end, menu_with({{22, 7, c.message, {12, 0}}}));

  // The key after the message is a choice: C starts kestoc, and the message
  // is gone from the screen kestoc is started from.
  MenuRun answered(choice + "CX", {c.outcome});
  answered.run();
  ASSERT_EQ(answered.starter.started.size(), 2u);
  EXPECT_EQ(answered.starter.started[1], Argv{"kestoc"});
  expect_screen(answered.starter.screens[1], kMenuScreen);
  EXPECT_EQ(answered.status, 0);
  expect_screen(answered.end, kMenuScreen);
}

}  // namespace kesto::menu::testing
