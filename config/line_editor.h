// The two input routines of every kestoc field: LineEditor for text and
// numbers, AskYesNo for the yes/no flags, with kestoc's sounds.
#pragma once

#include <cstddef>
#include <optional>

#include "shared/console/console.h"
#include "shared/ui/field_input.h"
#include "shared/ui/single_key.h"

namespace kesto {

using LineInput = FieldResult;

// Reads up to max_length characters at row, col; the old value stays on the
// screen until the first key is typed. A full buffer ends the field without
// Enter. nullopt: the input ended.
std::optional<LineInput> LineEditor(Console& console, int row, int col, FieldType mode, std::size_t max_length);

// Y, N, or Enter to keep the old value. nullopt: the input ended.
std::optional<YesNo> AskYesNo(Console& console);

}  // namespace kesto
