// The host calls of line mode and of the outcome channel, on descriptors:
// POSIX read/write/fstat on Linux; on Windows ReadFile/WriteFile and the file
// type of the descriptor's handle (_get_osfhandle), with no text-mode
// translation; text for a console goes to it as UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kesto::console_io {

// The program's name without its folder ("kestou"; on Windows without ".exe").
std::string program_name();

// Reads up to `size` bytes (retrying an interrupted read): their count, 0 at
// the end of the input or on an error.
std::size_t read_some(int fd, char* buffer, std::size_t size);

// Writes all of `bytes`; false when they could not all be written. With
// `reader_may_go` (a pipe whose reader may go away) a reader that went away
// fails the write instead of ending the process (Linux: no SIGPIPE).
bool write_all(int fd, std::string_view bytes, bool reader_may_go = false);

// The descriptor is a pipe or socket, whose reader may go away.
bool is_pipe(int fd);
// Bytes read from the descriptor can be given back (a file: it can seek).
bool can_seek(int fd);
// Moves the descriptor's position back by `bytes`; false when it cannot.
bool seek_back(int fd, std::size_t bytes);
// Both descriptors are the same open file (Windows: the same file on disk,
// or the same handle).
bool same_open_file(int a, int b);

// The descriptor of the pipe that a starter named by `value`, a descriptor
// number on Linux, a handle's value on Windows; -1 when it names no pipe.
int named_pipe(std::uint64_t value);
// The most bytes one write puts into a pipe whole, never mixed with another
// writer's.
extern const std::size_t kWholePipeWrite;

}  // namespace kesto::console_io
