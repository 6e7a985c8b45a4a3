// POSIX helpers shared by the file layer's classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "shared/files/error.h"
#include "shared/files/unique_fd.h"

namespace kesto::host_io {

// The suite's error for a failed `op` on `path`: a missing file is 53, but
// 76 when the folder it should be in is missing.
Error error_at(int errno_value, const std::filesystem::path& path, FileOperation op);

enum class Sharing {
  kRead,       // fails only while another process holds an exclusive lock
  kReadWrite,  // fails while another process holds any lock
  // kRead for a file read for a moment and closed at once. Only a regular
  // file opens (anything else is 75, and a pipe is never waited on), and a
  // shared flock lock stays taken until the file is closed, as the share of
  // a DOS open that denies nobody stays while the file is open.
  kReadBriefly,
};

// Opens `path` with open(2) `flags` (O_CLOEXEC added), refuses folders (75)
// and reports a conflicting lock of another process as a share violation.
// `length`, when given, receives the file's length at the open.
ErrorOr<UniqueFd> open_file(const std::filesystem::path& path, int flags, Sharing sharing,
                            std::uint64_t* length = nullptr);

// A new, empty file under a fixed name, for reading and writing: a leftover of
// that name is unlinked (a symbolic link itself, never what it points to),
// then the file is created exclusively and never through a link.
ErrorOr<UniqueFd> create_fresh(const std::filesystem::path& path);

// write(2) until every byte is out.
Status write_all(int fd, const char* bytes, std::size_t size);

// fsync(2); devices and pipes that cannot be synced count as synced.
Status sync(int fd);

}  // namespace kesto::host_io
