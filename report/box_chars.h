// Line-drawing characters of code page 437.
#pragma once

namespace kesto::report::box {

// This and the other box characters are bytes of 128 or more, which is how the heading builder
// picks them out when it has to blank the box.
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

}  // namespace kesto::report::box
