// KESTO.CFG: the one 256-byte record of settings.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "shared/color_value.h"
#include "shared/fixed_text.h"

namespace kesto {

struct ConfigRecord {
  static constexpr std::size_t kSize = 256;

  FixedText<77> BbsTitle;
  FixedText<30> CnamesPath;
  FixedText<30> CnfnPath;
  FixedText<27> FieldSelection;
  ColorValue MenuBoxColor = 0;
  ColorValue BbsTitleColor = 0;
  ColorValue DateTimeColor = 0;
  ColorValue MenuHeadingColor = 0;
  ColorValue UpdatedColor = 0;
  ColorValue TitleBoxColor = 0;
  // Title colours in the fixed order NUM NAM DES SCR BLT DIR DOR MSG NET.
  ColorValue NumTitleColor = 0;
  ColorValue NamTitleColor = 0;
  ColorValue DesTitleColor = 0;
  ColorValue ScrTitleColor = 0;
  ColorValue BltTitleColor = 0;
  ColorValue DirTitleColor = 0;
  ColorValue DorTitleColor = 0;
  ColorValue MsgTitleColor = 0;
  ColorValue NetTitleColor = 0;
  ColorValue DataBoxColor = 0;
  std::int16_t LinesPerScreen = 0;
  std::uint8_t MenuBox = 0;  // flags: 'Y' or 'N'
  std::uint8_t TitleBox = 0;
  std::uint8_t DataBox = 0;
  std::uint8_t ZeroSuppress = 0;
  std::uint8_t CnfnTotals = 0;
  std::uint8_t ClearScreen = 0;
  FixedText<48> ConfigReserved;
  std::int16_t SortOrder = 0;
  std::array<std::uint8_t, 2> ConfigSpare{};

  // The record a new KESTO.CFG holds.
  static ConfigRecord defaults();
  std::array<std::uint8_t, kSize> encode() const;
  static ConfigRecord decode(std::span<const std::uint8_t, kSize> bytes);

  friend bool operator==(const ConfigRecord&, const ConfigRecord&) = default;
};

// Width of the description column for a FieldSelection (0 without DES).
int DescWidth(std::string_view field_selection);

}  // namespace kesto
