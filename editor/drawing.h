// The three regions of the editor screen (menu header, title box, page), the
// status lines and the list pointer.
#pragma once

#include <cstdint>
#include <string>

#include "editor/editor_state.h"

namespace kesto::editor {

// The pointer as the page drawing and the arrows leave it, and as a command
// or mode puts it back.
inline constexpr Color kPointerMoved{23, 0};
inline constexpr Color kPointerPlaced{31, 0};
inline constexpr std::uint8_t kPointerGlyph = 16;

void draw_menu_header(Editor& e);
void draw_title_box(Editor& e);
// The page from conference `top`. A top beyond the list only sounds the
// end-of-list sound and leaves the page as it is (false). Leaves the pointer
// on the first list row, first column.
bool draw_page(Editor& e, std::uint32_t top);
// One cell of a conference row, one column right of the column's separator.
void draw_cell(Editor& e, int row, const PlacedColumn& column, std::uint32_t record_number, const ConfRecord& record,
               bool zero_suppress);
void draw_status_lines(Editor& e, Mode mode);

// Box pieces as they stand now: "│" when the box is on, else a blank.
std::string menu_vertical(const Editor& e);
std::string title_separator(const Editor& e);
std::string data_separator(const Editor& e);

// The list pointer: drawn over the separator left of its cell; removed by
// drawing the separator again.
void draw_list_pointer(Editor& e, Color color);
void remove_list_pointer(Editor& e);

}  // namespace kesto::editor
