// Typed input of one field at a fixed place: the field types, the dots that
// show its length, Backspace, the refusal sound, and the end at full length.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "shared/console/console.h"
#include "shared/ui/sound.h"

namespace kesto {

// Keys a field takes besides the comma, which every type takes: ALF capital
// letters, NUM digits, GEN any printable character.
enum class FieldType { ALF, NUM, GEN };

// When the dots that show the field's length appear: at once, or when the
// first key is accepted (the old value stays on the screen until then).
enum class DotsShown { kAtStart, kWithFirstKey };

struct FieldSetup {
  int row = 1, col = 1;
  FieldType type = FieldType::GEN;
  std::size_t length = 1;
  DotsShown dots = DotsShown::kAtStart;
  Sound refusal;  // played for a refused key
};

struct FieldResult {
  enum class Outcome { kText, kNothingEntered, kCancelled };
  Outcome outcome = Outcome::kNothingEntered;
  std::string text;  // the typed text for kText

  bool has_text() const { return outcome == Outcome::kText; }
};

// Reads the field with the cursor shown; the typed text stays on the screen.
// Enter on an empty field is kNothingEntered, Esc kCancelled; a full field
// ends without Enter. Extended keys are ignored. nullopt: the input ended.
std::optional<FieldResult> field_input(Console& console, const FieldSetup& field);

// The number formed by the leading digits of a typed text: 0 when there are
// none (nothing entered, cancelled, a comma first); a comma ends it.
long leading_number(const FieldResult& result);

}  // namespace kesto
