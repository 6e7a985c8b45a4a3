// Typed changes to conferences: the description and network number of the
// conference under the pointer, Jump, and Paint and Assign over a range.
#pragma once

#include "editor/editor_state.h"

namespace kesto::editor {

void edit_cell(Editor& e);          // Enter: DES or NET under the pointer
void edit_description(Editor& e);   // Alt+D
void jump(Editor& e);               // Alt+J
void paint(Editor& e);              // Alt+P
void assign_network(Editor& e);     // Alt+N

}  // namespace kesto::editor
