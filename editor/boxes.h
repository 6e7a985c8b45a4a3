// The three box switches and the box colours (F10).
#pragma once

#include "editor/editor_state.h"

namespace kesto::editor {

void switch_menu_box(Editor& e);   // F5
void switch_title_box(Editor& e);  // F6
void switch_data_box(Editor& e);   // F7
// F10: which box, then that box's colour with F1-F4 until Esc.
void box_choice(Editor& e);

}  // namespace kesto::editor
