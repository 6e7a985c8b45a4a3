// Colours changed one step at a time with F1-F4: the cell under the pointer,
// the column titles (title colour mode) and the header areas (menu colour
// mode); the zero-suppress and clear-screen switches.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/editor_state.h"
#include "shared/color_value.h"

namespace kesto::editor {

enum class StepDirection { kForeDown, kForeUp, kBackDown, kBackUp };

// F1 foreground down, F2 up, F3 background down, F4 up; nullopt for other codes.
std::optional<StepDirection> step_for_key(std::uint8_t code);

// One step; foreground wraps over 0-15 and background over 0-7, and black on
// black is stepped over with the black-skip sound.
ColorValue step_color(Console& console, StepDirection direction, ColorValue value);

// F1-F4 in the main mode: the cell's colour stepped, written to KESTO.DAT and
// the cell drawn again (without zero suppression).
void step_cell_color(Editor& e, StepDirection direction);

void title_color_mode(Editor& e);  // Alt+T
void menu_color_mode(Editor& e);   // Alt+M

// "Y" becomes "N"; anything else becomes "Y".
void flip_switch(std::uint8_t& flag);
void switch_zero_suppress(Editor& e);  // F8
void switch_clear_screen(Editor& e);   // F9

}  // namespace kesto::editor
