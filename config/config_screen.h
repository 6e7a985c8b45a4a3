// The one screen of kestoc: every setting at its fixed place, from one table
// that the drawing and the walk both follow.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "shared/config_record.h"
#include "shared/console/console.h"
#include "shared/net_names.h"

namespace kesto {

// How the walk edits a setting.
enum class FieldKind {
  kTitle,       // text, centred when typed
  kInputFile,   // a path that must name an existing file
  kOutputFile,  // a path that must not overwrite an input
  kColumns,     // the field-selection question and the column preview
  kFlag,        // Y or N
  kCount,       // the number its leading digits form
  kSortOrder,   // one of the sort orders, one digit
};

using SettingMember =
    std::variant<FixedText<77> ConfigRecord::*, FixedText<30> ConfigRecord::*, FixedText<27> ConfigRecord::*,
                 std::uint8_t ConfigRecord::*, std::int16_t ConfigRecord::*>;

// A setting where its value stands: `width` columns from `col`, drawn after
// `blanks_before` blanks in the value's colour.
struct SettingField {
  int row;
  int col;
  int width;
  FieldKind kind;
  SettingMember member;
  int blanks_before = 0;
};

// In the order of the walk.
inline constexpr SettingField kSettingFields[] = {
    {3, 3, 77, FieldKind::kTitle, &ConfigRecord::BbsTitle},
    {5, 43, 30, FieldKind::kInputFile, &ConfigRecord::CnamesPath, 1},
    {7, 43, 30, FieldKind::kOutputFile, &ConfigRecord::CnfnPath, 1},
    {10, 1, kScreenCols, FieldKind::kColumns, &ConfigRecord::FieldSelection},  // rows 10-13
    {14, 13, 1, FieldKind::kFlag, &ConfigRecord::MenuBox},
    {14, 22, 1, FieldKind::kFlag, &ConfigRecord::TitleBox},
    {14, 29, 1, FieldKind::kFlag, &ConfigRecord::DataBox},
    {14, 47, 1, FieldKind::kFlag, &ConfigRecord::ZeroSuppress},
    {14, 67, 2, FieldKind::kCount, &ConfigRecord::LinesPerScreen},
    {16, 14, 1, FieldKind::kFlag, &ConfigRecord::CnfnTotals},
    {16, 27, 1, FieldKind::kSortOrder, &ConfigRecord::SortOrder},
    {16, 76, 1, FieldKind::kFlag, &ConfigRecord::ClearScreen, 1},
};

// Clears the screen in light grey on black and draws every label and value.
void draw_screen(Console& console, const ConfigRecord& config, const NetNames& names);

// How the field's value stands on the screen: a text as stored, a flag as
// its letter, a number right-aligned in the field's width.
std::string value_text(const ConfigRecord& config, const SettingField& field);

}  // namespace kesto
