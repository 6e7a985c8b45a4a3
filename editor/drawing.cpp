/*
 * Draws the editor's screen from the settings, the column layout and the records. A page is drawn
 * record by record: each is read into the shared `current`, its separators and cells are put on
 * its row, and the row map then notes which record stands there, which is what later commands go
 * by. A single cell drawn again after an edit takes the same path as the cells of a page. Drawing
 * a page also puts the pointer back to its first place, so a caller that wants it elsewhere must
 * move it afterwards.
 */
#include "editor/drawing.h"

#include <algorithm>

#include "editor/records.h"
#include "editor/sounds.h"
#include "shared/box_chars.h"
#include "shared/menu_pieces.h"
#include "shared/ui/shown_color.h"

namespace kesto::editor {
namespace {

using namespace screen;

// Only a capital "Y" counts as on; any other byte, a small "y" or a blank too, is off.
bool on(std::uint8_t flag) { return flag == 'Y'; }

// A negative count gives an empty string; without the clamp the cast would turn it into a huge
// length.
std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), c); }

// A line of pieces from column 1; a piece without a colour of its own takes
// the one before it, the first such piece `first`.
void put_line(Editor& e, int row, const MenuLine& line, ColorValue first) {
  int col = 1;
  ColorValue color = first;
  for (const MenuPiece& piece : line) {
    color = piece.color.value_or(color);
    e.console.put(row, col, shown_color(color), piece.text);
    // One byte of text fills one screen column, so the size of a piece is also its width.
    col += static_cast<int>(piece.text.size());
  }
}

CellRule cell_rule(const Editor& e) { return {e.layout.desc_width, false, &e.names, kConfigNetworks}; }

void draw_conference_row(Editor& e, int row, std::uint32_t record_number, const ConfRecord& record) {
  const Color box = shown_color(e.config.DataBoxColor);
  const std::string separator = data_separator(e);
  const bool zero_suppress = on(e.config.ZeroSuppress);
  for (const PlacedColumn& column : e.layout.columns) {
    e.console.put(row, column.position, box, separator);
    // A column of unknown code keeps its separator but has no cell, since draw_cell needs a kind.
    if (column.kind) draw_cell(e, row, column, record_number, record, zero_suppress);
  }
  e.console.put(row, e.layout.end_position, box, separator);
}

}  // namespace

// Box on or off, the piece is one column wide, so a switch never shifts the text beside it.
std::string menu_vertical(const Editor& e) { return on(e.config.MenuBox) ? std::string(1, box::kVertical) : " "; }
std::string title_separator(const Editor& e) { return on(e.config.TitleBox) ? std::string(1, box::kVertical) : " "; }
std::string data_separator(const Editor& e) { return on(e.config.DataBox) ? std::string(1, box::kVertical) : " "; }

void draw_menu_header(Editor& e) {
  const LocalDateTime now = e.console.now();
  const std::string mm = two_digits(now.month), dd = two_digits(now.day);
  const std::string hh_mm = two_digits(now.hour) + ":" + two_digits(now.minute);
  // Both texts are 25 columns wide: 7 + 10 + 8 for the date with a four-digit year, 7 + 5 + 13 for
  // the time.
  const HeaderClock clock{" Date: " + mm + "-" + dd + "-" + std::to_string(now.year) + repeat(' ', 8),
                          " Time: " + hh_mm + repeat(' ', 13), now};
  const auto lines = menu_header(e.config, clock);
  for (std::size_t i = 0; i < lines.size(); ++i)
    put_line(e, kMenuBoxTop + static_cast<int>(i), lines[i], e.config.MenuBoxColor);
}

void draw_title_box(Editor& e) {
  for (int row = kTitleBoxTop; row <= kTitleBoxBottom; ++row) e.console.fill(row, 1, kScreenCols, kPlainColor);
  const bool boxed = on(e.config.TitleBox);
  const auto lines = title_box(e.config, e.layout, TitleSet::kEditor, boxed);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = kTitleBoxTop + static_cast<int>(i);
    // Without the box its top and bottom are blank the whole row across.
    if (!boxed && (row == kTitleBoxTop || row == kTitleBoxBottom))
      e.console.fill(row, 1, kScreenCols, shown_color(e.config.TitleBoxColor));
    put_line(e, row, lines[i], e.config.TitleBoxColor);
  }
}

// Both checks that can refuse the page come before anything is cleared, so after a refusal the row
// map and pointer still fit the rows on the screen. An empty list passes with `top` 0 and gives a
// blank page.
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
  // Zeroed first, so that rows past the end of the list and rows whose record could not be read
  // count as holding no conference.
  e.row_map.records.fill(0);
  for (std::uint32_t i = 0; i < kListRows && top + i < e.conference_count(); ++i) {
    // Conferences count from 0 and records from 1: with `top` 20, the fourth row (i = 3) shows
    // conference 23, which is record 24.
    const std::uint32_t record_number = top + i + 1;
    if (!read_record(e, record_number)) continue;
    draw_conference_row(e, kListTop + static_cast<int>(i), record_number, e.current);
    e.row_map.records[i] = record_number;
  }
  e.page_top = top;
  e.row_map.top = top;
  e.row_map.last_record = e.last_record;
  // The old pointer went with the cleared rows, so it is reset without being removed first.
  e.pointer = Pointer{};
  draw_list_pointer(e, kPointerMoved);
  return true;
}

void draw_cell(Editor& e, int row, const PlacedColumn& column, std::uint32_t record_number, const ConfRecord& record,
               bool zero_suppress) {
  // The caller must have made sure that the column has a kind; it is not checked here.
  const MenuColumn& kind = *column.kind;
  std::string text = cell_text(kind, record, record_number - 1, cell_rule(e));
  // A number too wide for its cell must not run into the next one: the
  // conference number keeps its last places, so that the ten conferences of
  // a page stay apart; a count is cut.
  const auto width = static_cast<std::size_t>(std::max(column.width - 1, 0));
  // With three places, conference "1234" shows as "234", while a count of "1234" is cut to "123"
  // by the resize below.
  if (kind.code == ColumnCode::kNum && text.size() > width) text.erase(0, text.size() - width);
  text.resize(width, ' ');
  Color color = shown_color(record.*kind.data_color);
  // The zero is still written, but in its own background colour, so the cell keeps its colour and
  // only the digit disappears.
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

// Takes the place from the pointer, so it must be called before the pointer is moved.
void remove_list_pointer(Editor& e) {
  e.console.put(e.pointer.row, e.pointer_col(), shown_color(e.config.DataBoxColor), data_separator(e));
}

}  // namespace kesto::editor
