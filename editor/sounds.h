// The editor's sound cues.
#pragma once

#include "shared/ui/sound.h"

namespace kesto::editor::sounds {

// Every plain key in the main mode, and a key the main mode does not know.
inline constexpr ToneStep kKeyClick[] = {{1000, 0.2}};
// A page asked for whose top lies beyond the list.
inline constexpr ToneStep kEndOfList[] = {{2000, 0.3}};
// Up on the first list row, Down on the last.
inline constexpr ToneStep kEdge[] = {{2200, 0.35}};
// Keypad -, 5 and +.
inline constexpr ToneStep kDeadKey[] = {{1500, 0.3}};
// A command on a cell that cannot be edited, or on a row with no conference.
inline constexpr ToneStep kNotEditable[] = {{3000, 0.5}};
// A key without meaning in the title, menu and box colour modes.
inline constexpr ToneStep kModeKey[] = {{1500, 0.2}};
// A key other than M, T, D and Esc at the box choice.
inline constexpr ToneStep kChoice[] = {{1000, 0.15}};
// A character the field input does not take.
inline constexpr ToneStep kRefusal[] = {{2000, 0.75}, {600, 0.5}};
// A colour step that landed on black on black and stepped once more.
inline constexpr ToneStep kBlackSkip[] = {{450, 0.1}};

}  // namespace kesto::editor::sounds
