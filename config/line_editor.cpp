/*
 * Binds the shared input routines to kestoc's own refusal tones and, for LineEditor, to dots that
 * appear with the first key.
 */
#include "config/line_editor.h"

namespace kesto {
namespace {

constexpr ToneStep kRefusedKey[] = {{2000, 0.75}, {600, 0.5}};
constexpr ToneStep kNotYesOrNo[] = {{1100, 0.15}};

}  // namespace

std::optional<LineInput> LineEditor(Console& console, int row, int col, FieldType mode, std::size_t max_length) {
  return field_input(console, {row, col, mode, max_length, DotsShown::kWithFirstKey, kRefusedKey});
}

std::optional<YesNo> AskYesNo(Console& console) { return ask_yes_no(console, kNotYesOrNo); }

}  // namespace kesto
