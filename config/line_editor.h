// The two input routines of every kestoc field: LineEditor for text and
// numbers, AskYesNo for the yes/no flags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "shared/console/console.h"

namespace kesto {

// Keys a LineEditor field takes: ALF capitals and ",", NUM digits and ",",
// GEN any printable key.
enum class EditMode { ALF, NUM, GEN };

struct LineInput {
  enum class Outcome { kText, kNothingEntered, kCancelled };
  Outcome outcome = Outcome::kNothingEntered;
  std::string text;  // the typed text for kText
};

// Reads up to max_length characters at row, col; the old value stays on the
// screen until the first key is typed. A full buffer ends the field without
// Enter. nullopt: the input ended.
std::optional<LineInput> LineEditor(Console& console, int row, int col, EditMode mode,
                                    std::size_t max_length);

enum class YesNo { kYes, kNo, kKeep };

// One key at the cursor the caller placed: Y, N, or Enter to keep the old
// value. nullopt: the input ended.
std::optional<YesNo> AskYesNo(Console& console);

// A single-key answer upper-cased (a-z only); 0 for an extended key.
std::uint8_t upper_key(Key key);

}  // namespace kesto
