// Paging through the list and moving the pointer over it.
#pragma once

#include "editor/editor_state.h"

namespace kesto::editor {

void first_page(Editor& e);     // Home
void previous_page(Editor& e);  // PgUp
void next_page(Editor& e);      // PgDn
void last_page(Editor& e);      // End

void pointer_up(Editor& e);
void pointer_down(Editor& e);
void pointer_left(Editor& e);
void pointer_right(Editor& e);

}  // namespace kesto::editor
