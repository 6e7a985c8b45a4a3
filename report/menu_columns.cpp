/*
 * Turns the three-letter codes of FieldSelection into Column values, and those into the colours of
 * titles and data.
 */
#include "report/menu_columns.h"

#include <array>

namespace kesto::report {
namespace {

// The order must match Column, since slot_at casts the index found here: "SCR" at index 3 becomes
// Column::kScr.
constexpr std::array<std::string_view, kSlots> kCodes = {"NUM", "NAM", "DES", "SCR", "BLT",
                                                         "DIR", "DOR", "MSG", "NET"};

}  // namespace

Slot slot_at(const ConfigRecord& config, int slot) {
  std::string selection = config.FieldSelection.str();
  // Slot 2 starts at character 6. The text must reach at least to the slot's start, or substr
  // throws.
  std::string_view code = std::string_view(selection).substr(static_cast<std::size_t>(slot) * 3, 3);
  if (code == "   ") return {SlotKind::kEnd, Column::kNum};
  for (std::size_t i = 0; i < kCodes.size(); ++i)
    if (code == kCodes[i]) return {SlotKind::kColumn, static_cast<Column>(i)};
  return {SlotKind::kOther, Column::kNum};
}

// Slot borders play no part: "XNUMXX" contains "NUM" although neither of its slots holds it.
bool selection_contains(const ConfigRecord& config, std::string_view code) {
  return config.FieldSelection.str().find(code) != std::string::npos;
}

ColorValue title_color(const ConfigRecord& c, Column column) {
  switch (column) {
    case Column::kNum: return c.NumTitleColor;
    case Column::kNam: return c.NamTitleColor;
    case Column::kDes: return c.DesTitleColor;
    case Column::kScr: return c.ScrTitleColor;
    case Column::kBlt: return c.BltTitleColor;
    case Column::kDir: return c.DirTitleColor;
    case Column::kDor: return c.DorTitleColor;
    case Column::kMsg: return c.MsgTitleColor;
    case Column::kNet: return c.NetTitleColor;
  }
  // Reached only by a value outside the enumeration.
  return c.NumTitleColor;
}

ColorValue data_color(const ConfRecord& record, Column column) {
  // The column's number selects the colour in the record, so reordering Column would change the
  // colours too.
  return record.color(static_cast<int>(column));
}

}  // namespace kesto::report
