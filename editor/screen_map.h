// Where everything stands on the editor's 80x25 screen.
#pragma once

namespace kesto::editor::screen {

// Menu header, framed by the menu box.
inline constexpr int kMenuBoxTop = 1;
inline constexpr int kBbsTitleRow = 2;
inline constexpr int kMenuBoxMiddle = 3;
inline constexpr int kDateRow = 4;
inline constexpr int kTimeRow = 5;
inline constexpr int kMenuBoxBottom = 6;
// The verticals of the header rows and the areas between them.
inline constexpr int kMenuLeftEdge = 1;
inline constexpr int kDateAreaEdge = 1;
inline constexpr int kHeadingAreaEdge = 27;
inline constexpr int kUpdatedAreaEdge = 51;
inline constexpr int kMenuRightEdge = 79;
inline constexpr int kMenuLineWidth = 79;

// Title box; the network list covers the same rows while it is shown.
inline constexpr int kTitleBoxTop = 7;
inline constexpr int kTitleLine1 = 8;
inline constexpr int kTitleLine2 = 9;
inline constexpr int kTitleBoxBottom = 10;
inline constexpr int kNetworkListTop = 7;

// Conference list, ten a page.
inline constexpr int kListTop = 11;
inline constexpr int kListRows = 10;
inline constexpr int kListBottom = kListTop + kListRows - 1;

inline constexpr int kPromptRow = 21;
inline constexpr int kMessageRow = 22;
inline constexpr int kStatusRow1 = 23;
inline constexpr int kStatusRow2 = 24;
// Unused by the screen: a failed save at the end, or the abort line when
// the input ended.
inline constexpr int kBottomRow = 25;

// Row 22's texts.
inline constexpr int kCurrentFieldCol = 25;
inline constexpr int kBoxChoiceCol = 20;
inline constexpr int kBoxColorsTextCol = 10;

}  // namespace kesto::editor::screen
