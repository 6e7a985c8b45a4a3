// Line-drawing characters of code page 437, as the display file holds them
// and the console shows them.
#pragma once

namespace kesto::box {

inline constexpr char kVertical = '\xB3';
inline constexpr char kHorizontal = '\xC4';
inline constexpr char kTopLeft = '\xDA';
inline constexpr char kTopRight = '\xBF';
inline constexpr char kBottomLeft = '\xC0';
inline constexpr char kBottomRight = '\xD9';
inline constexpr char kLeftTee = '\xC3';
inline constexpr char kRightTee = '\xB4';
inline constexpr char kDownTee = '\xC2';
inline constexpr char kUpTee = '\xC1';

}  // namespace kesto::box
