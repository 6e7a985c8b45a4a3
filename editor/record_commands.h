// Typed changes to conferences: the description and network number of the
// conference under the pointer, Jump, and Paint and Assign over a range.
#pragma once

#include "editor/editor_state.h"

namespace kesto::editor {

void edit_cell(Editor& e);         // Enter: DES or NET under the pointer
void edit_description(Editor& e);  // Alt+D
void jump(Editor& e);              // Alt+J
void paint(Editor& e);             // Alt+P
void assign_network(Editor& e);    // Alt+N

// The range steps of Paint and Assign: conferences from..to (cut at the last
// one) read, changed and written back; they stop at the first record that
// cannot be read or written, with the failure shown.
void paint_range(Editor& e, long from, long to, const MenuColumn& column, ColorValue color);
void assign_range(Editor& e, long from, long to, std::int16_t net_id);

}  // namespace kesto::editor
