#include "config/line_editor.h"

#include <string_view>

namespace kesto {
namespace {

bool mode_accepts(EditMode mode, std::uint8_t code) {
  switch (mode) {
    case EditMode::ALF:
      return (code >= 'A' && code <= 'Z') || code == ',';
    case EditMode::NUM:
      return (code >= '0' && code <= '9') || code == ',';
    case EditMode::GEN:
      // Control bytes would end up inside a record and the display file.
      return code >= ' ';
  }
  return false;
}

void refuse(Console& console) {
  console.tone(2000, 0.75);
  console.tone(600, 0.5);
}

}  // namespace

std::optional<LineInput> LineEditor(Console& console, int row, int col, EditMode mode,
                                    std::size_t max_length) {
  console.locate(row, col);
  console.show_cursor(true);
  std::string buffer;
  while (buffer.size() < max_length) {
    auto key = console.wait_key();
    if (!key) return std::nullopt;
    if (key->is_extended()) continue;
    const std::uint8_t code = key->code;
    if (code == keys::kEnter) {
      if (buffer.empty()) return LineInput{};
      return LineInput{LineInput::Outcome::kText, buffer};
    }
    if (code == keys::kEsc) return LineInput{LineInput::Outcome::kCancelled, {}};
    if (code == keys::kBackspace && !buffer.empty()) {
      buffer.pop_back();
      const int at = col + static_cast<int>(buffer.size());
      console.locate(row, at);
      console.print(".");
      console.locate(row, at);
      continue;
    }
    if (code == keys::kBackspace || !mode_accepts(mode, code)) {
      refuse(console);
      continue;
    }
    if (buffer.empty()) {
      console.print(std::string(max_length, '.'));
      console.locate(row, col);
    }
    buffer.push_back(static_cast<char>(code));
    console.print(std::string_view(&buffer.back(), 1));
  }
  return LineInput{LineInput::Outcome::kText, buffer};
}

std::optional<YesNo> AskYesNo(Console& console) {
  while (true) {
    auto key = console.wait_key();
    if (!key) return std::nullopt;
    switch (upper_key(*key)) {
      case 'Y':
        return YesNo::kYes;
      case 'N':
        return YesNo::kNo;
      case keys::kEnter:
        return YesNo::kKeep;
      default:
        console.tone(1100, 0.15);
    }
  }
}

std::uint8_t upper_key(Key key) {
  if (key.is_extended()) return 0;
  if (key.code >= 'a' && key.code <= 'z') return static_cast<std::uint8_t>(key.code - 'a' + 'A');
  return key.code;
}

}  // namespace kesto
