// Reading a file at an offset, apart from its stream of writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "shared/files/error.h"

namespace kesto {

// Reads `fd` at `offset` until `out` is full or the file ends; the bytes
// read. Linux (pread) leaves the file position alone; Windows (ReadFile at
// an offset) leaves it after the bytes read, so a file read this way takes
// no more writes at its position.
ErrorOr<std::size_t> read_at(int fd, std::uint64_t offset, std::span<std::uint8_t> out);

}  // namespace kesto
