// The Windows console's cells and key events in the suite's terms: pure
// functions, so that they are tested on every host; the Windows backend
// hands them the fields of its records.
#pragma once

#include <cstdint>
#include <optional>

#include "shared/console/console.h"

namespace kesto {

// A KEY_EVENT_RECORD of ReadConsoleInputW.
struct ConsoleKeyEvent {
  bool key_down = true;
  std::uint16_t virtual_key = 0;  // VK_...
  std::uint16_t scan_code = 0;    // the PC scan code
  char16_t character = 0;         // UTF-16, 0 for none
  std::uint32_t control_keys = 0;  // dwControlKeyState
};

// The bits of dwControlKeyState that the translation reads.
namespace control_keys {
inline constexpr std::uint32_t kRightAlt = 0x0001;
inline constexpr std::uint32_t kLeftAlt = 0x0002;
inline constexpr std::uint32_t kRightCtrl = 0x0004;
inline constexpr std::uint32_t kLeftCtrl = 0x0008;
inline constexpr std::uint32_t kShift = 0x0010;
}  // namespace control_keys

// The key a DOS program reads for the event: F1-F12, the cursor, Home, End,
// PgUp, PgDn, Ins and Del keys as their scan codes (with or without Shift,
// Ctrl or Alt, as the terminal gives them); Alt+letter as the letter key's
// scan code; characters as code page 437 bytes ('?' for one it lacks),
// control characters (Enter, Esc, Backspace, Tab, Ctrl+letter) as they are,
// Enter, Esc, Backspace and Tab also by their virtual key alone.
// AltGr (right Alt with left Ctrl) gives its character. The character typed
// with Alt and the keypad comes with the release of Alt. nullopt: no key (a
// release, Shift alone, Alt with a key that is no letter).
std::optional<Key> key_from_console_event(const ConsoleKeyEvent& event);

// A cell's colour as the console's attribute: the PC attribute byte, whose
// bits the console reads as the PC does with blinking off, so a blinking
// cell shows on the bright form of its background.
std::uint16_t console_attribute(const Cell& cell);

}  // namespace kesto
