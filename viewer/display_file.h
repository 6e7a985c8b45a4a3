// Reading a display file through the interpreter and writing its exports.
#pragma once

#include <filesystem>
#include <string>

#include "shared/files/error.h"
#include "viewer/display_interpreter.h"

namespace kesto::viewer {

// Reads the whole file once, in pieces, into the interpreter, then finishes it.
Status read_display(const std::filesystem::path& file, DisplayInterpreter& interpreter);

// The suite's words for an error number ("file not found").
std::string error_text(const Error& error);

}  // namespace kesto::viewer
