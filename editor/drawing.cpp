#include "editor/drawing.h"

#include <algorithm>

#include "editor/records.h"
#include "editor/sounds.h"
#include "shared/number_format.h"

namespace kesto::editor {
namespace {

using namespace screen;

constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';
constexpr char kTopLeft = '\xDA';
constexpr char kTopRight = '\xBF';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
constexpr char kLeftTee = '\xC3';
constexpr char kRightTee = '\xB4';
constexpr char kTopTee = '\xC2';
constexpr char kBottomTee = '\xC1';

constexpr int kDateAreaWidth = 25;
constexpr int kHeadingAreaWidth = 23;
constexpr int kUpdatedAreaWidth = 27;

constexpr std::string_view kLocalName = " Local  ";
constexpr std::string_view kUnknownNet = "   ?    ";

bool on(std::uint8_t flag) { return flag == 'Y'; }

std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), c); }

std::string two_digits(int n) {
  return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// A header line: the three areas' widths of horizontals between the pieces.
std::string menu_line(const Editor& e, char left, char joint, char right) {
  if (!on(e.config.MenuBox)) return repeat(' ', kMenuLineWidth);
  return left + repeat(kHorizontal, kDateAreaWidth) + joint + repeat(kHorizontal, kHeadingAreaWidth) + joint +
         repeat(kHorizontal, kUpdatedAreaWidth) + right;
}

// A header row of three areas between four verticals.
void header_row(Editor& e, int row, std::array<std::pair<Color, std::string>, 3> areas) {
  const Color box = shown_color(e.config.MenuBoxColor);
  const std::string v = menu_vertical(e);
  constexpr int kEdges[] = {kDateAreaEdge, kHeadingAreaEdge, kUpdatedAreaEdge};
  for (std::size_t i = 0; i < areas.size(); ++i) {
    e.console.put(row, kEdges[i], box, v);
    e.console.put(row, kEdges[i] + 1, areas[i].first, areas[i].second);
  }
  e.console.put(row, kMenuRightEdge, box, v);
}

// Row 7 or 10 of the title box.
void title_box_line(Editor& e, int row, char first, char joint, char last) {
  const Color box = shown_color(e.config.TitleBoxColor);
  if (!on(e.config.TitleBox)) {
    e.console.fill(row, 1, kScreenCols, box);
    return;
  }
  for (const PlacedColumn& column : e.layout.columns)
    e.console.put(row, column.position, box,
                  (column.position == 1 ? first : joint) + repeat(kHorizontal, column.width - 1));
  e.console.put(row, e.layout.end_position, box, std::string(1, last));
}

void title_line(Editor& e, int row, int line) {
  const Color box = shown_color(e.config.TitleBoxColor);
  const std::string separator = title_separator(e);
  e.console.put(row, 1, box, separator);
  for (const PlacedColumn& column : e.layout.columns) {
    if (!column.kind) continue;
    const auto titles = column_titles(*column.kind, column.width - 1, TitleSet::kEditor);
    e.console.put(row, column.position + 1, shown_color(e.config.*column.kind->title_color),
                  titles[static_cast<std::size_t>(line)]);
    e.console.put(row, column.position + column.width, box, separator);
  }
}

std::string net_name(const Editor& e, int net_id) {
  if (net_id == 0) return std::string(kLocalName);
  const NetNameRecord* name = net_id > 0 && net_id <= kConfigNetworks ? e.names.find(net_id) : nullptr;
  return name ? name->str() : std::string(kUnknownNet);
}

// The number in the cell's four places: up to 999 as "###" and a blank,
// up to 9999 as "####" (as the menu file has them), above that its last four
// digits, so that the ten conferences of a page stay apart and the columns
// stay where they are.
std::string number_cell(std::uint32_t n) {
  if (n <= 999) return format_template(n, "###") + " ";
  if (n <= 9999) return format_template(n, "####");
  std::string digits = std::to_string(n);
  return digits.substr(digits.size() - 4);
}

std::string cell_text(const Editor& e, const MenuColumn& kind, std::uint32_t record_number, const ConfRecord& record) {
  switch (kind.code) {
    case ColumnCode::kNum: return number_cell(record_number - 1);
    case ColumnCode::kNam: return record.ConfName.str();
    case ColumnCode::kDes:
      return record.ConfDesc.str().substr(0, static_cast<std::size_t>(std::max(e.layout.desc_width - 1, 0)));
    case ColumnCode::kNet: return net_name(e, record.NetId);
    default: {
      std::string text = format_template(record.*kind.count, repeat('#', kind.count_digits));
      if (kind.count_digits < kind.width - 1) text += ' ';
      return text;
    }
  }
}

void draw_conference_row(Editor& e, int row, std::uint32_t record_number, const ConfRecord& record) {
  const Color box = shown_color(e.config.DataBoxColor);
  const std::string separator = data_separator(e);
  const bool zero_suppress = on(e.config.ZeroSuppress);
  for (const PlacedColumn& column : e.layout.columns) {
    e.console.put(row, column.position, box, separator);
    if (column.kind) draw_cell(e, row, column, record_number, record, zero_suppress);
  }
  e.console.put(row, e.layout.end_position, box, separator);
}

}  // namespace

std::string menu_vertical(const Editor& e) { return on(e.config.MenuBox) ? std::string(1, kVertical) : " "; }
std::string title_separator(const Editor& e) { return on(e.config.TitleBox) ? std::string(1, kVertical) : " "; }
std::string data_separator(const Editor& e) { return on(e.config.DataBox) ? std::string(1, kVertical) : " "; }

void draw_menu_header(Editor& e) {
  Console& c = e.console;
  const ConfigRecord& cfg = e.config;
  const Color box = shown_color(cfg.MenuBoxColor);
  const LocalDateTime now = c.now();
  const std::string mm = two_digits(now.month), dd = two_digits(now.day);
  const std::string hh_mm = two_digits(now.hour) + ":" + two_digits(now.minute);
  const Color date = shown_color(cfg.DateTimeColor);
  const Color heading = shown_color(cfg.MenuHeadingColor);
  const Color updated = shown_color(cfg.UpdatedColor);

  c.put(kMenuBoxTop, 1, box, menu_line(e, kTopLeft, kHorizontal, kTopRight));
  c.put(kBbsTitleRow, kMenuLeftEdge, box, menu_vertical(e));
  c.put(kBbsTitleRow, kMenuLeftEdge + 1, shown_color(cfg.BbsTitleColor), cfg.BbsTitle.str());
  c.put(kBbsTitleRow, kMenuRightEdge, box, menu_vertical(e));
  c.put(kMenuBoxMiddle, 1, box, menu_line(e, kLeftTee, kTopTee, kRightTee));
  header_row(e, kDateRow,
             {{{date, " Date: " + mm + "-" + dd + "-" + std::to_string(now.year) + repeat(' ', 8)},
               {heading, " C O N F E R E N C E S "},
               {updated, repeat(' ', 9) + "Updated: " + mm + "/" + dd + "/" + two_digits(now.year % 100) + " "}}});
  header_row(e, kTimeRow,
             {{{date, " Time: " + hh_mm + repeat(' ', 13)},
               {heading, "        M E N U        "},
               {updated, repeat(' ', 14) + "at: " + hh_mm + (now.hour >= 12 ? " PM" : " AM") + " "}}});
  c.put(kMenuBoxBottom, 1, box, menu_line(e, kBottomLeft, kBottomTee, kBottomRight));
}

void draw_title_box(Editor& e) {
  for (int row = kTitleBoxTop; row <= kTitleBoxBottom; ++row) e.console.fill(row, 1, kScreenCols, kPlainColor);
  title_box_line(e, kTitleBoxTop, kTopLeft, kTopTee, kTopRight);
  title_line(e, kTitleLine1, 0);
  title_line(e, kTitleLine2, 1);
  title_box_line(e, kTitleBoxBottom, kBottomLeft, kBottomTee, kBottomRight);
}

bool draw_page(Editor& e, std::uint32_t top) {
  // The nightly update may have replaced or grown the file since the last page.
  if (auto fresh = e.store->refresh(); !fresh) {
    show_record_failure(e, RecordFailure::kRead, fresh.error(), 0);
    return false;
  }
  if (top > e.conference_count()) {
    play(e.console, sounds::kEndOfList);
    return false;
  }
  for (int row = kListTop; row <= kPromptRow; ++row) e.console.fill(row, 1, kScreenCols, kPlainColor);
  e.row_map.records.fill(0);
  for (std::uint32_t i = 0; i < kListRows && top + i < e.conference_count(); ++i) {
    const std::uint32_t record_number = top + i + 1;
    if (!read_record(e, record_number)) continue;
    draw_conference_row(e, kListTop + static_cast<int>(i), record_number, e.current);
    e.row_map.records[i] = record_number;
  }
  e.page_top = top;
  e.row_map.top = top;
  e.row_map.last_record = e.last_record;
  e.pointer = Pointer{};
  draw_list_pointer(e, kPointerMoved);
  return true;
}

void draw_cell(Editor& e, int row, const PlacedColumn& column, std::uint32_t record_number, const ConfRecord& record,
               bool zero_suppress) {
  const MenuColumn& kind = *column.kind;
  std::string text = cell_text(e, kind, record_number, record);
  // A number too wide for its template must not run into the next cell.
  text.resize(static_cast<std::size_t>(std::max(column.width - 1, 0)), ' ');
  Color color = shown_color(record.*kind.data_color);
  if (zero_suppress && kind.count && record.*kind.count == 0) color = Color{color.bg, color.bg};
  e.console.put(row, column.position + 1, color, text);
}

void draw_status_lines(Editor& e, Mode mode) {
  struct StatusLines {
    Color color;
    std::string_view row1, row2;
  };
  static const StatusLines kMain{
      {0, 7},
      " \x18\x1A\x19\x1B HOME END PgUp/Dn F1-F4=COLORS F5=Mbox F6=Tbox F7=Dbox F8=BWZ F10=BoxColrs",
      " ALT- D)esc  J)ump  P)aint  M)enuColor  N)etID  T)itleColor    X)EXIT          "};
  static const StatusLines kTitles{{0, 3},
                                   " EDIT TITLES: Use Left/Right Arrow Keys to Select a FIELD.   <Esc> When Done   ",
                                   " F1-F4 to Change Fore/Back-Ground Colors, F6 to Toggle TitleBoxes On/Off       "};
  static const StatusLines kMenu{{0, 3},
                                 " EDIT MENU: Use Left/Right Arrow Keys to Select a FIELD.    <Esc> When Done    ",
                                 " F1-F4 to Change Fore/Back-Ground Colors, F5 to Toggle MenuBoxes On/Off        "};
  const StatusLines& lines = mode == Mode::kMain ? kMain : mode == Mode::kTitles ? kTitles : kMenu;
  e.console.put(kStatusRow1, 1, lines.color, lines.row1);
  e.console.put(kStatusRow2, 1, lines.color, lines.row2);
}

void draw_list_pointer(Editor& e, Color color) {
  e.console.put(e.pointer.row, e.pointer_col(), color, std::string(1, static_cast<char>(kPointerGlyph)));
}

void remove_list_pointer(Editor& e) {
  e.console.put(e.pointer.row, e.pointer_col(), shown_color(e.config.DataBoxColor), data_separator(e));
}

}  // namespace kesto::editor
