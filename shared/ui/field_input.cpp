/*
 * Reads one field key by key, echoing accepted keys over a row of dots and keeping the screen and
 * the buffer in step, so the next key lands at col plus the buffer size. Each key is ignored, ends
 * the field, edits the buffer, is refused with a sound, or is appended. Numeric callers pass the
 * result on to be turned into a number.
 */
#include "shared/ui/field_input.h"

#include <string_view>

namespace kesto {
namespace {

bool type_accepts(FieldType type, std::uint8_t code) {
  if (code == ',') return true;
  switch (type) {
    case FieldType::ALF: return code >= 'A' && code <= 'Z';
    case FieldType::NUM: return code >= '0' && code <= '9';
    case FieldType::GEN:
      // Control bytes would end up inside a record and the display file.
      return code >= ' ';
  }
  return false;
}

}  // namespace

std::optional<FieldResult> field_input(Console& console, const FieldSetup& field) {
  const std::string dots(field.length, '.');
  console.locate(field.row, field.col);
  console.show_cursor(true);
  if (field.dots == DotsShown::kAtStart) {
    console.print(dots);
    console.locate(field.row, field.col);
  }
  std::string buffer;
  while (buffer.size() < field.length) {
    auto key = console.wait_key();
    if (!key) return std::nullopt;
    if (key->is_extended()) continue;
    const std::uint8_t code = key->code;
    if (code == keys::kEnter) {
      if (buffer.empty()) return FieldResult{};
      return FieldResult{FieldResult::Outcome::kText, buffer};
    }
    if (code == keys::kEsc) return FieldResult{FieldResult::Outcome::kCancelled, {}};
    if (code == keys::kBackspace && !buffer.empty()) {
      buffer.pop_back();
      const int at = field.col + static_cast<int>(buffer.size());
      console.locate(field.row, at);
      console.print(".");
      console.locate(field.row, at);
      continue;
    }
    // Backspace gets here only with an empty buffer, where there is nothing to erase, so it is
    // refused like a wrong key.
    if (code == keys::kBackspace || !type_accepts(field.type, code)) {
      play(console, field.refusal);
      continue;
    }
    if (buffer.empty() && field.dots == DotsShown::kWithFirstKey) {
      console.print(dots);
      console.locate(field.row, field.col);
    }
    buffer.push_back(static_cast<char>(code));
    console.print(std::string_view(&buffer.back(), 1));
  }
  return FieldResult{FieldResult::Outcome::kText, buffer};
}

long leading_number(const FieldResult& result) {
  if (!result.has_text()) return 0;
  // Digits count while the value is below 100,000,000, so it ends at 999,999,999 at most, which
  // fits a 32-bit long. "7,5" gives 7.
  long value = 0;
  for (char c : result.text) {
    if (c < '0' || c > '9') break;
    // A field is a few characters long; the cap only keeps junk from overflowing.
    if (value < 100'000'000) value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace kesto
