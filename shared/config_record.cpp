/*
 * Turns the settings record into its 256 bytes and back, supplies the settings of a new file, and
 * works out how wide the description column is. As with the conference records, one field list
 * serves both directions and is checked at compile time. The width depends on FieldSelection
 * alone: the other chosen columns take their room first and the description gets what is left of
 * the row.
 */
#include "shared/config_record.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "shared/menu_columns.h"
#include "shared/record_layout.h"

namespace kesto {
namespace {

// KESTO.CFG in file order, with each field's offset.
constexpr auto kFields = [](auto& r, auto& v) {
  v(r.BbsTitle, 0);
  v(r.CnamesPath, 77);
  v(r.CnfnPath, 107);
  v(r.FieldSelection, 137);
  v(r.MenuBoxColor, 164);
  v(r.BbsTitleColor, 166);
  v(r.DateTimeColor, 168);
  v(r.MenuHeadingColor, 170);
  v(r.UpdatedColor, 172);
  v(r.TitleBoxColor, 174);
  v(r.NumTitleColor, 176);
  v(r.NamTitleColor, 178);
  v(r.DesTitleColor, 180);
  v(r.ScrTitleColor, 182);
  v(r.BltTitleColor, 184);
  v(r.DirTitleColor, 186);
  v(r.DorTitleColor, 188);
  v(r.MsgTitleColor, 190);
  v(r.NetTitleColor, 192);
  v(r.DataBoxColor, 194);
  v(r.LinesPerScreen, 196);
  v(r.MenuBox, 198);
  v(r.TitleBox, 199);
  v(r.DataBox, 200);
  v(r.ZeroSuppress, 201);
  v(r.CnfnTotals, 202);
  v(r.ClearScreen, 203);
  // The 48 reserved bytes are a field of their own, so they survive a decode and encode and keep
  // SortOrder at 204 + 48 = 252.
  v(r.ConfigReserved, 204);
  v(r.SortOrder, 252);
  v(r.ConfigSpare, 254);
};
static_assert(ConfigRecord::kSize == 256);
static_assert(layout::fields_fill_record<ConfigRecord>(kFields));

constexpr ColorValue kDefaultColor = 240;  // bright white on black

}  // namespace

ConfigRecord ConfigRecord::defaults() {
  ConfigRecord r;
  r.BbsTitle.set(std::string(25, ' ') + "Your BBS NAME goes Here!");
  r.CnamesPath.set("C:\\PCB\\MAIN\\CNAMES");
  r.CnfnPath.set("C:\\PCB\\GEN\\CNFN");
  // Nine codes of three letters fill the field's 27 characters exactly.
  r.FieldSelection.set("NUMNAMDESSCRBLTDIRDORMSGNET");
  // A new colour field must be added to this list too, or it stays 0, black on black.
  for (ColorValue* c :
       {&r.MenuBoxColor, &r.BbsTitleColor, &r.DateTimeColor, &r.MenuHeadingColor, &r.UpdatedColor, &r.TitleBoxColor,
        &r.NumTitleColor, &r.NamTitleColor, &r.DesTitleColor, &r.ScrTitleColor, &r.BltTitleColor, &r.DirTitleColor,
        &r.DorTitleColor, &r.MsgTitleColor, &r.NetTitleColor, &r.DataBoxColor})
    *c = kDefaultColor;
  r.LinesPerScreen = 23;
  // A flag missing here would stay 0, which is neither 'Y' nor 'N'.
  for (std::uint8_t* flag : {&r.MenuBox, &r.TitleBox, &r.DataBox, &r.ZeroSuppress, &r.CnfnTotals, &r.ClearScreen})
    *flag = 'Y';
  r.ConfigReserved.set("");
  r.SortOrder = 1;
  r.ConfigSpare = {0, 0};
  return r;
}

std::array<std::uint8_t, ConfigRecord::kSize> ConfigRecord::encode() const { return layout::encode(*this, kFields); }

ConfigRecord ConfigRecord::decode(std::span<const std::uint8_t, kSize> bytes) {
  return layout::decode<ConfigRecord>(bytes, kFields);
}

// The description counts only its separator; an unknown code adds nothing.
int DescWidth(std::string_view field_selection) {
  int total = 0;
  for (std::size_t slot = 0; slot < kSelectionSlots; ++slot) {
    const SelectionSlot s = selection_slot(field_selection, slot);
    if (s.kind == SelectionSlot::Kind::kEnd) break;
    // The description's own width is the result sought, so only its separator is counted here;
    // other columns add their full width.
    if (s.kind == SelectionSlot::Kind::kColumn) total += s.column->code == ColumnCode::kDes ? 1 : s.column->width;
  }
  // Without DES the answer is 0, however much of the row the other columns leave.
  return selection_mentions(field_selection, "DES") ? kRowWidth - total : 0;
}

}  // namespace kesto
