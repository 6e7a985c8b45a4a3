// Helpers shared by the file layer's classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "shared/files/error.h"
#include "shared/files/unique_fd.h"

namespace kesto::host_io {

// `error`, from a host call, as the error of `op` on `path`: a missing file
// is 53, but 76 when the folder it should be in is missing.
Error error_at(Error error, const std::filesystem::path& path, FileOperation op);

enum class Sharing {
  // Fails only while another process holds an exclusive lock (on Windows
  // also while another process has the file open denying readers).
  kRead,
  // Fails while another process holds any lock (on Windows also while it has
  // the file open denying readers or writers).
  kReadWrite,
  // kRead for a file read for a moment and closed at once. Only a regular
  // file opens (anything else is 75, and a pipe is never waited on), and a
  // shared flock lock stays taken until the file is closed, as the share of
  // a DOS open that denies nobody stays while the file is open (on Windows
  // the open's own share mode is that).
  kReadBriefly,
};

// Opens `path` with open(2) `flags` (O_RDONLY, O_WRONLY, O_RDWR, O_CREAT; on
// Linux O_CLOEXEC added, others taken as they are), refuses folders (75)
// and reports a conflicting lock of another process as a share violation.
// `length`, when given, receives the file's length at the open.
ErrorOr<UniqueFd> open_file(const std::filesystem::path& path, int flags, Sharing sharing,
                            std::uint64_t* length = nullptr);

// A new, empty file under a fixed name, for reading and writing: a leftover of
// that name is unlinked (a symbolic link itself, never what it points to),
// then the file is created exclusively and never through a link.
ErrorOr<UniqueFd> create_fresh(const std::filesystem::path& path);

// Writes until every byte is out.
Status write_all(int fd, const char* bytes, std::size_t size);

// Flushes to the disk (fsync, FlushFileBuffers); devices and pipes that
// cannot be synced count as synced.
Status sync(int fd);

}  // namespace kesto::host_io
