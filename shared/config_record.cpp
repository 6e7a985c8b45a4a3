/*
 * Converts the settings record to and from its 256 bytes through one table of fields and offsets,
 * and fills in the settings of a new file. It also works out how wide the description column can
 * be, from the three-letter column codes in the field selection.
 */
#include "shared/config_record.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "shared/record_layout.h"

namespace kesto {
namespace {

// KESTO.CFG in file order, with each field's offset.
constexpr auto kFields = [](auto& r, auto& v) {
  v(r.BbsTitle, 0);
  v(r.CnamesPath, 77);
  v(r.CnfnPath, 107);
  v(r.FieldSelection, 137);
  // Each offset is the previous one plus that field's size: these 27 bytes from 137 put the next
  // field at 164. A field that changes size moves those after it.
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
  v(r.ConfigReserved, 204);
  v(r.SortOrder, 252);
  v(r.ConfigSpare, 254);
};
static_assert(ConfigRecord::kSize == 256);
static_assert(layout::fields_fill_record<ConfigRecord>(kFields));

constexpr ColorValue kDefaultColor = 240;  // bright white on black

// Width a column code takes in a row (DES counts only its border here).
int slot_width(std::string_view code) {
  static constexpr std::array<std::pair<std::string_view, int>, 9> kWidths{{
      {"NUM", 5},
      {"NAM", 14},
      {"DES", 1},
      {"SCR", 5},
      {"BLT", 5},
      {"DIR", 5},
      {"DOR", 5},
      {"MSG", 5},
      {"NET", 9},
  }};
  for (const auto& [c, w] : kWidths)
    if (c == code) return w;
  // A code not in the table adds nothing to the row's width.
  return 0;
}

}  // namespace

ConfigRecord ConfigRecord::defaults() {
  ConfigRecord r;
  r.BbsTitle.set(std::string(25, ' ') + "Your BBS NAME goes Here!");
  r.CnamesPath.set("C:\\PCB\\MAIN\\CNAMES");
  r.CnfnPath.set("C:\\PCB\\GEN\\CNFN");
  // Nine codes of three letters, which fill the field's 27 characters exactly.
  r.FieldSelection.set("NUMNAMDESSCRBLTDIRDORMSGNET");
  // Left at 0, these colours would show as plain light grey, since shown_color treats 0 as a
  // special case.
  for (ColorValue* c :
       {&r.MenuBoxColor, &r.BbsTitleColor, &r.DateTimeColor, &r.MenuHeadingColor, &r.UpdatedColor, &r.TitleBoxColor,
        &r.NumTitleColor, &r.NamTitleColor, &r.DesTitleColor, &r.ScrTitleColor, &r.BltTitleColor, &r.DirTitleColor,
        &r.DorTitleColor, &r.MsgTitleColor, &r.NetTitleColor, &r.DataBoxColor})
    *c = kDefaultColor;
  r.LinesPerScreen = 23;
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

int DescWidth(std::string_view field_selection) {
  constexpr std::size_t kSlots = 9;
  int total = 0;
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    std::size_t at = slot * 3;
    // A selection shorter than nine slots ends here, before substr is asked for a start past its
    // end.
    if (at >= field_selection.size()) break;
    std::string_view code = field_selection.substr(at, 3);
    // A blank slot ends the count, so codes after it add no width.
    if (code == "   ") break;
    total += slot_width(code);
  }
  // The description gets what the other columns leave of 79: "NUMNAMDES" takes 5 + 14 + 1 = 20 and
  // leaves 59, while all nine codes take 54 and leave 25.
  return field_selection.find("DES") != std::string_view::npos ? 79 - total : 0;
}

}  // namespace kesto
