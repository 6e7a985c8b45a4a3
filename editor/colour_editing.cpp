/*
 * Changes the menu's colours and switches while the result stays in view. step_cell_color works on
 * the record under the list pointer, while title_color_mode and menu_color_mode each describe
 * their fields in a FieldMode and leave the key loop to run_field_mode. In all three, step_for_key
 * turns F1-F4 into a direction and step_color computes the next colour. Title and menu colours are
 * written straight into e.config, but a cell's colour goes through change_record, which can refuse
 * it.
 */
#include "editor/colour_editing.h"

#include <array>
#include <functional>
#include <string_view>

#include "editor/drawing.h"
#include "editor/records.h"
#include "editor/sounds.h"
#include "shared/ui/shown_color.h"

namespace kesto::editor {
namespace {

using namespace screen;

// run_field_mode tests for a function key with this range, which relies on the codes of F1 to F10
// following one another.
constexpr std::uint8_t kFirstFunctionKey = scan::function_key(1), kLastFunctionKey = scan::function_key(10);
constexpr Color kCurrentFieldLabel{10, 6};
constexpr Color kCurrentFieldName{31, 3};
constexpr std::string_view kCurrentField = " Current Field: ";
// Blanks that wipe the previous name when the pointer moves to a column of no known kind.
constexpr std::string_view kUnknownFieldName = "                      ";

// Names by column code, NUM to NET.
constexpr std::array<std::string_view, kColumnCount> kTitleFieldNames = {
    " Title Conf Number    ", " Title NAME Field     ", " Title Description    ",
    " Title Number Scripts ", " Title Number Bulletin", " Title Number File DIR",
    " Title Number DOORS   ", " Title Number Messages", " Title NetWork Name   ",
};

struct MenuField {
  // A pointer to member, so the table can be constant and still reach the colour in the live
  // e.config.
  ColorValue ConfigRecord::*color;
  std::string_view name;
  int row, col;  // where its pointer stands, over the vertical left of its area
};
constexpr std::array<MenuField, 4> kMenuFields = {{
    {&ConfigRecord::BbsTitleColor, " Menu BBS Name        ", kBbsTitleRow, kMenuLeftEdge},
    {&ConfigRecord::DateTimeColor, " Menu Cur Date & Time ", kDateRow, kDateAreaEdge},
    {&ConfigRecord::MenuHeadingColor, " Menu Title Area      ", kDateRow, kHeadingAreaEdge},
    {&ConfigRecord::UpdatedColor, " Menu UPD Date & Time ", kDateRow, kUpdatedAreaEdge},
}};

// A mode that picks one of `count` fields with Left and Right and acts on
// F1-F10; after each function key the field's pointer is drawn again.
struct FieldMode {
  Mode mode;
  // Must not be zero: the loop starts by drawing field 0 and takes remainders by this number.
  std::size_t count;
  std::function<void(std::size_t field)> draw_pointer;
  // Has to put back the box character that the pointer covered, in the box's colour.
  std::function<void(std::size_t field)> remove_pointer;
  std::function<std::string_view(std::size_t field)> name;
  // Receives every key from F1 to F10 and has to ignore those it has no use for.
  std::function<void(std::size_t field, std::uint8_t function_key)> act;
};

void run_field_mode(Editor& e, const FieldMode& m) {
  Console& c = e.console;
  draw_status_lines(e, m.mode);
  remove_list_pointer(e);
  std::size_t field = 0;
  m.draw_pointer(field);
  while (true) {
    c.put(kMessageRow, kCurrentFieldCol, kCurrentFieldLabel, kCurrentField);
    c.put(kMessageRow, kCurrentFieldCol + static_cast<int>(kCurrentField.size()), kCurrentFieldName, m.name(field));
    auto key = e.next_key();
    // At the end of the input the mode returns at once, without the screen clean-up that follows
    // the loop.
    if (!key) return;
    const std::uint8_t code = key_code(*key);
    if (code == scan::kLeft || code == scan::kRight) {
      m.remove_pointer(field);
      // Wraps at both ends. The count is added before subtracting because field is unsigned: with
      // 4 fields, Left from 0 gives (0 + 4 - 1) % 4 = 3, and Right from 3 gives 4 % 4 = 0.
      field = code == scan::kLeft ? (field + m.count - 1) % m.count : (field + 1) % m.count;
      m.draw_pointer(field);
    } else if (code >= kFirstFunctionKey && code <= kLastFunctionKey) {
      m.act(field, code);
      // The action may have redrawn the box over the pointer.
      m.draw_pointer(field);
    } else {
      // Esc makes the same sound as a key without a meaning, but only Esc leaves the loop.
      play(c, sounds::kModeKey);
      if (code == keys::kEsc) break;
    }
  }
  c.fill(kMessageRow, 1, kScreenCols, kPlainColor);
  m.remove_pointer(field);
  draw_status_lines(e, Mode::kMain);
  draw_list_pointer(e, kPointerPlaced);
}

std::string pointer_glyph() { return std::string(1, static_cast<char>(kPointerGlyph)); }

}  // namespace

std::optional<StepDirection> step_for_key(std::uint8_t code) {
  switch (code) {
    case scan::function_key(1): return StepDirection::kForeDown;
    case scan::function_key(2): return StepDirection::kForeUp;
    case scan::function_key(3): return StepDirection::kBackDown;
    case scan::function_key(4): return StepDirection::kBackUp;
    // No direction lets the caller go on and test the key for its own switches.
    default: return std::nullopt;
  }
}

ColorValue step_color(Console& console, StepDirection direction, ColorValue value) {
  int f = foreground_of(value);
  int b = background_of(value);
  switch (direction) {
    case StepDirection::kForeDown: --f; break;
    case StepDirection::kForeUp: ++f; break;
    case StepDirection::kBackDown: --b; break;
    case StepDirection::kBackUp: ++b; break;
  }
  // Foreground runs from 0 to 15 and background from 0 to 7. A call moves one of them by a single
  // step, so one correction is enough.
  if (f > 15) f = 0;
  if (f < 0) f = 15;
  if (b > 7) b = 0;
  if (b < 0) b = 7;
  // Black on black would be invisible, so it is passed over by one more step the same way. On
  // background 0, foreground 1 stepped down reaches 0 and becomes 15, while 15 stepped up wraps to
  // 0 and becomes 1.
  if (f == 0 && b == 0) {
    play(console, sounds::kBlackSkip);
    switch (direction) {
      case StepDirection::kForeDown: f = 15; break;
      case StepDirection::kForeUp: f = 1; break;
      case StepDirection::kBackDown: b = 7; break;
      case StepDirection::kBackUp: b = 1; break;
    }
  }
  return color_value(f, b);
}

void step_cell_color(Editor& e, StepDirection direction) {
  const std::uint32_t n = e.pointer_record();
  const MenuColumn* kind = e.pointer_column();
  // Both are needed: a record to change, and a known column to tell which of its colours is meant.
  if (n == 0 || !kind) {
    play(e.console, sounds::kNotEditable);
    return;
  }
  // Starts from the colour in the record that change_record passes in and stores the new one
  // there.
  const auto step = [&](ConfRecord& r) { r.*kind->data_color = step_color(e.console, direction, r.*kind->data_color); };
  // When the change is not made, the cell stays as drawn.
  if (!change_record(e, n, step)) return;
  draw_cell(e, e.pointer.row, e.layout.columns[e.pointer.column], n, e.current, false);
}

void title_color_mode(Editor& e) {
  const auto& columns = e.layout.columns;
  // run_field_mode cannot work with zero fields, so a layout without columns ends here.
  if (columns.empty()) {
    play(e.console, sounds::kModeKey);
    return;
  }
  run_field_mode(
      e, FieldMode{
             Mode::kTitles,
             columns.size(),
             [&](std::size_t f) { e.console.put(kTitleLine1, columns[f].position, kPointerPlaced, pointer_glyph()); },
             [&](std::size_t f) {
               // The pointer stands on the first title line where a separator belongs, so the
               // separator is drawn again.
               e.console.put(kTitleLine1, columns[f].position, shown_color(e.config.TitleBoxColor), title_separator(e));
             },
             [&](std::size_t f) {
               const MenuColumn* kind = columns[f].kind;
               // The column code is the index, so kTitleFieldNames must keep the order of the
               // codes.
               return kind ? kTitleFieldNames[static_cast<std::size_t>(kind->code)] : kUnknownFieldName;
             },
             [&](std::size_t f, std::uint8_t key) {
               const MenuColumn* kind = columns[f].kind;
               // On a column of unknown kind F1-F4 do nothing, but F6 still works because it
               // concerns the whole box.
               if (auto direction = step_for_key(key); direction && kind) {
                 ColorValue& color = e.config.*kind->title_color;
                 color = step_color(e.console, *direction, color);
                 draw_title_box(e);
               } else if (key == scan::function_key(6)) {
                 flip_switch(e.config.TitleBox);
                 draw_title_box(e);
               }
             },
         });
}

void menu_color_mode(Editor& e) {
  run_field_mode(e, FieldMode{
                        Mode::kMenu,
                        kMenuFields.size(),
                        [&](std::size_t f) {
                          e.console.put(kMenuFields[f].row, kMenuFields[f].col, kPointerPlaced, pointer_glyph());
                        },
                        [&](std::size_t f) {
                          // The pointer covered a vertical of the menu box, which is restored
                          // here.
                          e.console.put(kMenuFields[f].row, kMenuFields[f].col, shown_color(e.config.MenuBoxColor),
                                        menu_vertical(e));
                        },
                        [&](std::size_t f) { return kMenuFields[f].name; },
                        [&](std::size_t f, std::uint8_t key) {
                          // F1-F4 step the chosen field's colour; F5 switches the box, whichever
                          // field is chosen.
                          if (auto direction = step_for_key(key)) {
                            ColorValue& color = e.config.*kMenuFields[f].color;
                            color = step_color(e.console, *direction, color);
                            draw_menu_header(e);
                          } else if (key == scan::function_key(5)) {
                            flip_switch(e.config.MenuBox);
                            draw_menu_header(e);
                          }
                        },
                    });
}

// Any value other than 'Y' becomes 'Y', so a flag that held neither letter is 'Y' after one press
// and 'N' after the next.
void flip_switch(std::uint8_t& flag) { flag = flag == 'Y' ? 'N' : 'Y'; }

void switch_zero_suppress(Editor& e) {
  flip_switch(e.config.ZeroSuppress);
  // Draws the same page again from its present top, so the numbers change in place.
  draw_page(e, e.page_top);
}

// Only the setting changes; nothing is redrawn.
void switch_clear_screen(Editor& e) { flip_switch(e.config.ClearScreen); }

}  // namespace kesto::editor
