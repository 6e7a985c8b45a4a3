// Where kestodm writes on the screen, and in which colours.
#pragma once

#include "shared/console/color.h"
#include "shared/console/console.h"

namespace kesto::merge::screen {

struct Place {
  int row;
  int col;
};

inline constexpr Color kPlain{7, 0};
inline constexpr Color kBright{15, 0};

// Set-up.
inline constexpr Place kTitle{1, 29};
inline constexpr Color kTitleColor{14, 3};
inline constexpr int kQuestionCol = 10;
inline constexpr Place kProgress{13, 25};  // loading and sorting messages
inline constexpr Color kProgressColor{31, 0};
inline constexpr int kProgressWidth = 34;

// Review: the working area above the key help.
inline constexpr int kAreaTop = 2;
inline constexpr int kAreaBottom = 19;
inline constexpr int kLastRow = 24;
inline constexpr Place kConfNumber{8, 31};
inline constexpr Place kConfName{8, 35};
inline constexpr Color kConfNameColor{15, 4};
inline constexpr Place kConfLabel{8, 50};
inline constexpr Place kCandidate{13, 3};  // candidate description, or the typed entry
inline constexpr Color kCandidateColor{15, 1};
inline constexpr Place kEntryName{15, 35};
inline constexpr Color kEntryNameColor{14, 6};
inline constexpr Place kEntryLabel{15, 50};
inline constexpr Place kFound{17, 38};
inline constexpr Color kFoundColor{30, 0};
inline constexpr Place kClosest{17, 35};
inline constexpr Color kClosestColor{31, 0};
inline constexpr int kStatusRow = 17;

// Key help.
inline constexpr int kHelpCol = 10;
inline constexpr int kAutomaticRow = 23;
inline constexpr int kAutomaticCol = 30;
inline constexpr Color kAutomaticColor{31, 7};

// The end.
inline constexpr int kMatchesRow = 21;
inline constexpr int kMatchesCol = 25;
inline constexpr int kAbortIndent = 27;

// Rows first to last blanked in light grey on black.
inline void blank_rows(Console& console, int first, int last) {
  for (int row = first; row <= last; ++row) console.fill(row, 1, kScreenCols, kPlain);
}

}  // namespace kesto::merge::screen
