/*
 * Keeps the constant table of menu columns and works out where the selected ones stand.
 * layout_columns cuts a FieldSelection into three-letter slots with selection_slot, which looks
 * each code up through column_named, and adds up column_width to place the next column. cell_width
 * and title_width give the space left beside the separator, and column_titles fits the title text
 * to it. The MenuColumn pointers handed out point into the static table, so they stay valid and
 * nobody frees them.
 */
#include "shared/menu_columns.h"

#include <algorithm>

namespace kesto {
namespace {

using R = ConfRecord;
using C = ConfigRecord;

// Titles: display file, settings preview, editor.
constexpr std::array<MenuColumn, kColumnCount> kColumns = {{
    {ColumnCode::kNum,
     "NUM",
     'U',
     5,
     {{{"Conf", "Area"}, {"Conf", "Area"}, {"Conf", "Area"}}},
     &C::NumTitleColor,
     &R::NumColor,
     nullptr,
     3},
    {ColumnCode::kNam,
     "NAM",
     'A',
     14,
     {{{" Conference  ", "    Name     "}, {" Conference  ", "    Name     "}, {" Conference  ", "    Name     "}}},
     &C::NamTitleColor,
     &R::NamColor,
     nullptr,
     0},
    {ColumnCode::kDes,
     "DES",
     'D',
     0,
     {{{"       Conference ", "       Description"},
       {"       Conference       ", "       Description      "},
       {"        Conference", "        Description"}}},
     &C::DesTitleColor,
     &R::DesColor,
     nullptr,
     0},
    {ColumnCode::kScr,
     "SCR",
     'S',
     5,
     {{{"Scr-", "ipts"}, {"Scr-", "ipts"}, {"Scr-", "ipts"}}},
     &C::ScrTitleColor,
     &R::ScrColor,
     &R::ScrCount,
     3},
    {ColumnCode::kBlt,
     "BLT",
     'B',
     5,
     {{{"# of", "BLTs"}, {"# of", "BLTs"}, {"# of", "Blts"}}},
     &C::BltTitleColor,
     &R::BltColor,
     &R::BltCount,
     3},
    {ColumnCode::kDir,
     "DIR",
     'I',
     5,
     {{{"File", "DIRs"}, {"File", "DIRs"}, {"File", "Dirs"}}},
     &C::DirTitleColor,
     &R::DirColor,
     &R::DirCount,
     3},
    {ColumnCode::kDor,
     "DOR",
     'O',
     5,
     {{{"DOOR", "Pgms"}, {"DOOR", "Pgms"}, {"DOOR", "Pgms"}}},
     &C::DorTitleColor,
     &R::DorColor,
     &R::DorCount,
     3},
    {ColumnCode::kMsg,
     "MSG",
     'M',
     5,
     {{{"# of", "MSGs"}, {"# of", "MSGs"}, {"# of", "Msgs"}}},
     &C::MsgTitleColor,
     &R::MsgColor,
     &R::MsgCount,
     4},
    {ColumnCode::kNet,
     "NET",
     'N',
     9,
     {{{"Network ", " Name   "}, {"Network ", " Name   "}, {"Network ", " Name   "}}},
     &C::NetTitleColor,
     &R::NetColor,
     nullptr,
     0},
}};

// The settings preview gives the description one character more than the
// display file and the editor, so that its box fills the screen row.
constexpr std::array<int, kTitleSets> kDescriptionTitleExtra = {0, 1, 0};

// Cut or blank-padded to n characters.
std::string fit(std::string_view text, int n) {
  // A negative n counts as 0, since the cast would make it a huge size. "Conf" fitted to 6 gains
  // two blanks, to 2 it becomes "Co".
  std::string out(text.substr(0, static_cast<std::size_t>(std::max(n, 0))));
  out.resize(static_cast<std::size_t>(std::max(n, 0)), ' ');
  return out;
}

}  // namespace

std::span<const MenuColumn, kColumnCount> all_columns() { return kColumns; }

// Indexes by the enum's value, so the table's rows must stay in the order of ColumnCode.
const MenuColumn& menu_column(ColumnCode code) { return kColumns[static_cast<std::size_t>(code)]; }

const MenuColumn* column_named(std::string_view three_letters) {
  for (const auto& c : kColumns)
    if (c.name == three_letters) return &c;
  return nullptr;
}

// The table holds capital letters and the match is exact: a lower-case key gives nullptr.
const MenuColumn* column_for_key(char key) {
  for (const auto& c : kColumns)
    if (c.selection_key == key) return &c;
  return nullptr;
}

// Slot i covers characters 3i to 3i + 2. In "NUMNAM" slot 1 starts at 3 and gives NAM; slot 2
// would need characters 6 to 8 and gives kEnd, as does a remainder of one or two characters.
SelectionSlot selection_slot(std::string_view field_selection, std::size_t slot) {
  const std::size_t at = slot * 3;
  if (at + 3 > field_selection.size()) return {};
  const std::string_view code = field_selection.substr(at, 3);
  if (code == "   ") return {};
  if (const MenuColumn* c = column_named(code)) return {SelectionSlot::Kind::kColumn, c};
  return {SelectionSlot::Kind::kUnknown, nullptr};
}

// Searches without regard to slot bounds: "XNUMXX" mentions NUM, although its slots hold XNU and
// MXX.
bool selection_mentions(std::string_view field_selection, std::string_view code) {
  return field_selection.find(code) != std::string_view::npos;
}

int column_width(const MenuColumn& column, int desc_width) {
  return column.code == ColumnCode::kDes ? desc_width : column.width;
}

// The clamp keeps a desc_width of 0 from giving -1, and one of 90 gives 77.
int cell_width(const MenuColumn& column, int desc_width) {
  return column.code == ColumnCode::kDes ? std::clamp(desc_width - 1, 0, 77) : column.width - 1;
}

int title_width(const MenuColumn& column, int desc_width, TitleSet set) {
  if (column.code != ColumnCode::kDes) return cell_width(column, desc_width);
  // The extra character raises both the width and its limit: a desc_width of 40 gives 39, or 40 in
  // the settings preview; one of 90 gives 77 or 78.
  const int extra = kDescriptionTitleExtra[static_cast<std::size_t>(set)];
  return std::clamp(desc_width - 1 + extra, 0, 77 + extra);
}

ColumnLayout layout_columns(std::string_view field_selection, UnknownCode unknown) {
  ColumnLayout layout;
  // Worked out before the walk, because DES takes its width from it. For "NUMDES", NUM stands at 1
  // with width 5, DES at 6, and end_position is 6 + desc_width.
  layout.desc_width = DescWidth(field_selection);
  int position = 1;
  for (std::size_t slot = 0; slot < kSelectionSlots; ++slot) {
    const SelectionSlot s = selection_slot(field_selection, slot);
    if (s.kind == SelectionSlot::Kind::kEnd) break;
    if (s.kind == SelectionSlot::Kind::kUnknown) {
      if (unknown == UnknownCode::kStop) break;
      if (unknown == UnknownCode::kSkip) continue;
      // With width 0 the position does not move, so the next column gets the same one. Users of
      // the layout must test kind for nullptr, as title_box does.
      layout.columns.push_back({nullptr, position, 0});
      continue;
    }
    const int width = column_width(*s.column, layout.desc_width);
    layout.columns.push_back({s.column, position, width});
    position += width;
  }
  layout.end_position = position;
  return layout;
}

std::array<std::string, 2> column_titles(const MenuColumn& column, int text_width, TitleSet set) {
  const auto& lines = column.titles[static_cast<std::size_t>(set)];
  return {fit(lines[0], text_width), fit(lines[1], text_width)};
}

}  // namespace kesto
