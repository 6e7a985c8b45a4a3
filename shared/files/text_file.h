// Text files: read line by line, written sequentially. Lines are bytes
// (code page 437), without their CR LF.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shared/files/error.h"

namespace kesto {

class TextReader {
 public:
  // Opens for reading, shared (a share violation while another process holds
  // an exclusive lock on it; 53 when missing).
  static ErrorOr<TextReader> open(const std::filesystem::path& path);

  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader();

  // True when no further line can be read.
  bool at_end();
  // The next line without its line end (CR LF, or a bare LF). A last line
  // without a line end still counts. Past the end: error 62. Lines of any
  // length and any bytes (NUL included) are returned whole.
  ErrorOr<std::string> read_line();
  void close();

 private:
  explicit TextReader(std::FILE* file);
  std::FILE* file_ = nullptr;
};

class TextWriter {
 public:
  // Creates or truncates the file.
  static ErrorOr<TextWriter> create(const std::filesystem::path& path);

  TextWriter(TextWriter&& other) noexcept;
  TextWriter& operator=(TextWriter&& other) noexcept;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter();

  // Writes bytes as they are.
  Status write(std::string_view bytes);
  // Writes bytes and CR LF.
  Status write_line(std::string_view bytes);
  // Flushes to the disk; reports a write that failed late (disk full).
  Status close();

 private:
  explicit TextWriter(int fd);
  Status flush_buffer();
  int fd_ = -1;
  std::string buffer_;
  // The first failed write; the file is incomplete from then on.
  std::optional<Error> failed_;
};

}  // namespace kesto
