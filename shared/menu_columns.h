// The nine menu columns: their codes in FieldSelection, widths, titles, cell
// texts and colour fields, and the layout a FieldSelection gives them. The
// display file, the settings preview and the editor all draw from this table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/conf_record.h"
#include "shared/config_record.h"

namespace kesto {

// In the order of the colour fields of both records.
enum class ColumnCode : std::uint8_t { kNum, kNam, kDes, kScr, kBlt, kDir, kDor, kMsg, kNet };

inline constexpr int kColumnCount = 9;
inline constexpr std::size_t kSelectionSlots = 9;
// A row with a description column, its closing separator included.
inline constexpr int kRowWidth = 79;

// Which set of column titles: the display file's, the settings screen's
// preview (whose description column is one wider) or the editor's.
enum class TitleSet { kMenuFile, kSettingsPreview, kEditor };
inline constexpr std::size_t kTitleSets = 3;

struct MenuColumn {
  ColumnCode code;
  std::string_view name;  // "NUM" ... as stored in FieldSelection
  char selection_key;     // the settings screen's key letter
  // Screen or file width counting the separator at its left; 0 for DES,
  // whose width is DescWidth.
  int width;
  // Title lines 1 and 2 by TitleSet.
  std::array<std::array<std::string_view, 2>, kTitleSets> titles;
  ColorValue ConfigRecord::*title_color;
  ColorValue ConfRecord::*data_color;
  // The count a number column shows (nullptr for NUM, NAM, DES, NET).
  std::int16_t ConfRecord::*count;
  int count_digits;  // right-aligned positions of the count or number
};

std::span<const MenuColumn, kColumnCount> all_columns();
const MenuColumn& menu_column(ColumnCode code);
const MenuColumn* column_named(std::string_view three_letters);
const MenuColumn* column_for_key(char key);

// What slot i (0-8) of a FieldSelection holds.
struct SelectionSlot {
  enum class Kind { kEnd, kColumn, kUnknown } kind = Kind::kEnd;
  const MenuColumn* column = nullptr;
};
SelectionSlot selection_slot(std::string_view field_selection, std::size_t slot);

// The selected columns in order, each at the screen column (from 1) of its
// left separator. A three-blank code ends the list; an unknown code is
// skipped (the display file) or kept with no width (the editor's list).
enum class UnknownCode { kSkip, kKeepWithoutWidth, kStop };
struct PlacedColumn {
  const MenuColumn* kind = nullptr;  // which column; nullptr for an unknown code kept
  int position = 1;
  int width = 0;  // separator included
};
struct ColumnLayout {
  std::vector<PlacedColumn> columns;
  int end_position = 1;  // where the closing separator stands
  int desc_width = 0;
};
ColumnLayout layout_columns(std::string_view field_selection, UnknownCode unknown);

// The three letters stand anywhere in the FieldSelection text.
bool selection_mentions(std::string_view field_selection, std::string_view code);

// The two title lines of a column, cut or blank-padded to `text_width`.
std::array<std::string, 2> column_titles(const MenuColumn& column, int text_width, TitleSet set);

// The width a column takes in a row, its separator included.
int column_width(const MenuColumn& column, int desc_width);

// The characters a cell shows after its separator; a description never more
// than the 77 the record holds.
int cell_width(const MenuColumn& column, int desc_width);
// The characters of a column's titles and of the rule above them.
int title_width(const MenuColumn& column, int desc_width, TitleSet set);

}  // namespace kesto
