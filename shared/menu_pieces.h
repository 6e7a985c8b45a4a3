// The conference menu's pieces as every program draws them: the header box,
// the column-title box and what a conference's cells hold. Each line is a run
// of (colour, text) pieces; the report turns them into colour codes and
// bytes, the editor and the settings screen put them on the console.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/color_value.h"
#include "shared/conf_record.h"
#include "shared/config_record.h"
#include "shared/files/local_date_time.h"
#include "shared/menu_columns.h"
#include "shared/net_names.h"

namespace kesto {

// The name the NET cell shows for a local conference (NetId 0), and for a
// network it has no name for.
inline constexpr std::string_view kLocalNetwork = " Local  ";
inline constexpr std::string_view kUnknownNetwork = "   ?    ";

// Light grey on black ("@X07").
inline constexpr ColorValue kPlainColorValue = 112;

// Two digits of the last two of a value: 2027 is "27", 5 is "05".
std::string two_digits(int value);

// Text in one colour; without a colour of its own, in the colour that stands
// before it.
struct MenuPiece {
  std::optional<ColorValue> color;
  std::string text;
};
using MenuLine = std::vector<MenuPiece>;

// The texts of a line without their colours.
std::string line_text(const MenuLine& line);

// What the header's date and time areas show in a program (the display file
// leaves the date and time to the BBS), and when the menu was made.
struct HeaderClock {
  std::string date_area;  // 25 characters on screen
  std::string time_area;  // 25 characters on screen
  LocalDateTime updated;
  // Shown in place of "M E N U" when not 0.
  double security_level = 0;
};

// The six header lines: the box's top, the BBS title, the box's middle, the
// date and time areas, the box's bottom. Blanks where the box is off.
std::array<MenuLine, 6> menu_header(const ConfigRecord& config, const HeaderClock& clock);

// The four lines of the column-title box (top, title line 1, title line 2,
// bottom) of the layout's columns, an unknown code kept without width
// taking none; blanks in place of the box characters when not `boxed`.
std::array<MenuLine, 4> title_box(const ConfigRecord& config, const ColumnLayout& layout, TitleSet set, bool boxed);

// What the programs' cells differ in.
struct CellRule {
  int desc_width = 0;
  bool zero_as_blanks = false;  // a count of 0 as blanks (the editor hides it by colour)
  const NetNames* names = nullptr;
  // Networks above it show as unknown: the editor names 1-24, the report as
  // many as its table holds.
  int last_net_id = std::numeric_limits<int>::max();
};

// The text of a conference's cell in a column, added to `out` through
// add(text), add_first(field, width), add_blanks(count) and
// add_number(value, places) (right-aligned through "#" places); `out` after
// it. The display file's row writer adds it straight into its buffer: inlined
// into the row's loop, with a cursor that goes by value, so that the cursor
// stays in a register.
template <class Out>
[[gnu::always_inline]] inline Out add_cell_text(Out out, const MenuColumn& kind, const ConfRecord& r,
                                                std::uint32_t conf_number, const CellRule& rule) {
  switch (kind.code) {
    case ColumnCode::kNum:
      out.add_number(conf_number, conf_number <= 999 ? 3 : 4);
      if (conf_number <= 999) out.add(" ");
      break;
    case ColumnCode::kNam: out.add_first(r.ConfName, r.ConfName.bytes.size()); break;
    case ColumnCode::kDes:
      out.add_first(r.ConfDesc, static_cast<std::size_t>(cell_width(kind, rule.desc_width)));
      break;
    case ColumnCode::kNet: {
      if (r.NetId == 0) {
        out.add(kLocalNetwork);
        break;
      }
      const NetNameRecord* name = r.NetId > 0 && r.NetId <= rule.last_net_id ? rule.names->find(r.NetId) : nullptr;
      if (name)
        out.add_first(*name, name->bytes.size());
      else
        out.add(kUnknownNetwork);
      break;
    }
    default: {
      const auto places = static_cast<std::size_t>(kind.count_digits);  // "###" or "####"
      const std::int16_t count = r.*kind.count;
      if (rule.zero_as_blanks && count == 0)
        out.add_blanks(places);
      else
        out.add_number(count, places);
      if (kind.count_digits < kind.width - 1) out.add(" ");
    }
  }
  return out;
}

// The cell's text as a string.
std::string cell_text(const MenuColumn& kind, const ConfRecord& record, std::uint32_t conf_number,
                      const CellRule& rule);

}  // namespace kesto
