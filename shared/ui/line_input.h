// The line input of a BASIC program: the typed line echoed at the cursor,
// and numbers asked again after "Redo from start".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/console/console.h"

namespace kesto {

// Line input with echo at the cursor: Backspace corrects, Enter ends.
// nullopt at the end of input.
std::optional<std::string> input_line(Console& console);

// Reads a number with input_line; an empty line is 0; a text that is not a
// number prints "Redo from start" on a line of its own and asks again,
// printing `prompt` again first. nullopt at the end of input.
std::optional<double> input_number(Console& console, std::string_view prompt = {});

}  // namespace kesto
