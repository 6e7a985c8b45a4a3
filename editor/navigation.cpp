/*
 * Works out a new top conference for draw_page, or a new row and column for the pointer. Paging
 * goes by row_map, what the screen shows, and stops at the ends, while left and right wrap around.
 */
#include "editor/navigation.h"

#include "editor/drawing.h"
#include "editor/sounds.h"

namespace kesto::editor {
namespace {

using namespace screen;

void move_pointer(Editor& e, int row, std::size_t column) {
  remove_list_pointer(e);
  e.pointer = Pointer{row, column};
  draw_list_pointer(e, kPointerMoved);
}

}  // namespace

void first_page(Editor& e) { draw_page(e, 0); }

// The comparison comes first because the unsigned subtraction would wrap below zero.
void previous_page(Editor& e) { draw_page(e, e.row_map.top >= kListRows ? e.row_map.top - kListRows : 0); }

void next_page(Editor& e) {
  // The page shown ends with the last conference: it stays.
  if (e.row_map.last_record >= e.conference_count()) {
    play(e.console, sounds::kEndOfList);
    return;
  }
  // The last record number is also the next conference: record 20 is conference 19, so the new
  // page starts at 20.
  draw_page(e, e.row_map.last_record);
}

void last_page(Editor& e) {
  const std::uint32_t count = e.conference_count();
  draw_page(e, count > kListRows ? count - kListRows : 0);
}

void pointer_up(Editor& e) {
  if (e.pointer.row == kListTop) {
    play(e.console, sounds::kEdge);
    return;
  }
  move_pointer(e, e.pointer.row - 1, e.pointer.column);
}

void pointer_down(Editor& e) {
  if (e.pointer.row == kListBottom) {
    play(e.console, sounds::kEdge);
    return;
  }
  move_pointer(e, e.pointer.row + 1, e.pointer.column);
}

void pointer_left(Editor& e) {
  const std::size_t n = e.layout.columns.size();
  // Adding n before taking 1 keeps the unsigned value from wrapping: from column 0 of 5, (0 + 5 -
  // 1) % 5 = 4. No columns means no division.
  move_pointer(e, e.pointer.row, n == 0 ? 0 : (e.pointer.column + n - 1) % n);
}

void pointer_right(Editor& e) {
  const std::size_t n = e.layout.columns.size();
  move_pointer(e, e.pointer.row, n == 0 ? 0 : (e.pointer.column + 1) % n);
}

}  // namespace kesto::editor
