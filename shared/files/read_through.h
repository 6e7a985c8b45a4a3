// A file read once from its start to its end, which may be a pipe (a display
// file handed on by another program).
#pragma once

#include <filesystem>
#include <string_view>

#include "shared/files/error.h"
#include "shared/files/unique_fd.h"

namespace kesto {

// The name that opens standard input: on Linux the system's own /dev/stdin;
// on Windows, which has no such name, open_read_through takes it for a
// descriptor of its own of the standard input handle.
inline constexpr std::string_view kStandardInputPath = "/dev/stdin";

// Opens `path` for shared reading without waiting at the open: on Linux a
// FIFO without a writer then reads as empty; a Windows named pipe opens
// without waiting anyway. A terminal (Linux) or console (Windows) is refused
// (75): reading it would take the program's keys. host::read reads it on,
// to 0 at the end (a pipe whose writer has gone included).
ErrorOr<UniqueFd> open_read_through(const std::filesystem::path& path);

}  // namespace kesto
