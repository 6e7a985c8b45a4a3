#include "shared/console/console_input.h"

#include "shared/console/cp437.h"

namespace kesto {
namespace {

constexpr std::uint16_t kVirtualAlt = 0x12;  // VK_MENU

// The scan code of a key that types no character, by its virtual key.
std::optional<std::uint8_t> scan_of_virtual_key(std::uint16_t virtual_key) {
  if (virtual_key >= 0x70 && virtual_key <= 0x7B) return scan::function_key(virtual_key - 0x70 + 1);  // VK_F1..VK_F12
  switch (virtual_key) {
    case 0x21: return scan::kPgUp;    // VK_PRIOR
    case 0x22: return scan::kPgDn;    // VK_NEXT
    case 0x23: return scan::kEnd;     // VK_END
    case 0x24: return scan::kHome;    // VK_HOME
    case 0x25: return scan::kLeft;    // VK_LEFT
    case 0x26: return scan::kUp;      // VK_UP
    case 0x27: return scan::kRight;   // VK_RIGHT
    case 0x28: return scan::kDown;    // VK_DOWN
    case 0x2D: return scan::kInsert;  // VK_INSERT
    case 0x2E: return scan::kDelete;  // VK_DELETE
    default: return std::nullopt;
  }
}

// The same keys by the scan code alone, for an event without a virtual key;
// F11 and F12 have other codes on the keyboard than in the BIOS.
std::optional<std::uint8_t> scan_of_key(std::uint16_t scan_code) {
  if (scan_code == 87) return scan::kF11;
  if (scan_code == 88) return scan::kF12;
  if (scan_code >= scan::kF1 && scan_code <= scan::kF10) return static_cast<std::uint8_t>(scan_code);
  switch (scan_code) {
    case scan::kHome:
    case scan::kUp:
    case scan::kPgUp:
    case scan::kLeft:
    case scan::kRight:
    case scan::kEnd:
    case scan::kDown:
    case scan::kPgDn:
    case scan::kInsert:
    case scan::kDelete: return static_cast<std::uint8_t>(scan_code);
    default: return std::nullopt;
  }
}

// Enter, Esc, Backspace and Tab by their virtual key, for an event that
// lacks the character (Wine's console gives Esc without it).
std::optional<std::uint8_t> control_of_virtual_key(std::uint16_t virtual_key) {
  switch (virtual_key) {
    case 0x08: return keys::kBackspace;  // VK_BACK
    case 0x09: return keys::kTab;        // VK_TAB
    case 0x0D: return keys::kEnter;      // VK_RETURN
    case 0x1B: return keys::kEsc;        // VK_ESCAPE
    default: return std::nullopt;
  }
}

Key character_key(char16_t c) {
  if (c < 128) return Key::plain(static_cast<std::uint8_t>(c));
  auto mapped = unicode_to_cp437(c);
  return Key::plain(mapped ? *mapped : static_cast<std::uint8_t>('?'));
}

bool is_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

std::optional<Key> key_from_console_event(const ConsoleKeyEvent& e) {
  if (is_surrogate(e.character)) return std::nullopt;  // beyond code page 437 and the BMP
  if (!e.key_down) {
    if (e.virtual_key == kVirtualAlt && e.character != 0) return character_key(e.character);
    return std::nullopt;
  }
  const auto scan = e.virtual_key != 0   ? scan_of_virtual_key(e.virtual_key)
                    : e.character == 0 ? scan_of_key(e.scan_code)
                                       : std::nullopt;
  if (scan) return Key::extended(*scan);
  const bool alt = (e.control_keys & (control_keys::kLeftAlt | control_keys::kRightAlt)) != 0;
  const bool alt_gr = (e.control_keys & control_keys::kRightAlt) && (e.control_keys & control_keys::kLeftCtrl);
  if (alt && !(alt_gr && e.character != 0)) {
    if (e.virtual_key >= 'A' && e.virtual_key <= 'Z') return Key::extended(scan::alt_scan(static_cast<char>(e.virtual_key)));
    return std::nullopt;
  }
  if (e.character != 0) return character_key(e.character);
  if (auto control = control_of_virtual_key(e.virtual_key)) return Key::plain(*control);
  return std::nullopt;
}

std::uint16_t console_attribute(const Cell& cell) {
  const int background = (cell.bg & 7) | (cell.color().blinking() ? 8 : 0);
  return static_cast<std::uint16_t>(background << 4 | cell.color().base_fg());
}

}  // namespace kesto
