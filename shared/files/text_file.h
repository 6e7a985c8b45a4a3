// Text files: read line by line, written sequentially. Lines are bytes
// (code page 437), without their line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/files/error.h"
#include "shared/files/file_ops.h"
#include "shared/files/output_file.h"
#include "shared/files/suite_inputs.h"
#include "shared/files/unique_fd.h"

namespace kesto {

class TextReader {
 public:
  // Bytes of a line that are kept; the rest of a longer line is skipped
  // without being stored, so memory stays the same whatever the file holds.
  static constexpr std::size_t kKeptLineBytes = 4096;

  // Opens for reading, shared (a share violation while another process holds
  // an exclusive lock on it; 53 when missing). Errors name the file `name`
  // (the path when empty).
  static ErrorOr<TextReader> open(const std::filesystem::path& path, std::string_view name = {});
  // open, for a file read through at once and closed: only a regular file
  // opens (anything else is 75, never waited on), and the shared flock lock
  // of the test stays taken while the file is open, so a program asking for
  // an exclusive flock lock meanwhile meets a share violation. A file with
  // a length at the open is read to it, without a last read to find its end.
  static ErrorOr<TextReader> open_briefly(const std::filesystem::path& path, std::string_view name = {});

  // True when no further line can be read.
  bool at_end();
  // The next line without its line end: CR LF, a bare LF or a lone CR, as
  // DOS reads a line to its CR. A last line without a line end still counts.
  // Past the end: error 62. Any bytes (NUL included) are returned, up to
  // kKeptLineBytes of them.
  ErrorOr<std::string> read_line();
  // read_line for a line not wanted: the same errors, nothing kept.
  Status skip_line();
  void close();

 private:
  TextReader(UniqueFd fd, std::string name, std::string host, std::optional<std::uint64_t> length);
  static ErrorOr<TextReader> open_shared(const std::filesystem::path& path, std::string_view name, bool briefly);
  // The next line, appended to `line` unless it is nullptr.
  Status next_line(std::string* line);
  // Refills the buffer; at the end of the file it stays empty.
  void fill();
  UniqueFd fd_;
  std::string name_;
  std::string host_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  // Bytes left to read before the end, when the length is known.
  std::optional<std::uint64_t> left_;
  // A failed read, reported once by read_line; the file ends there.
  std::optional<Error> failed_;
  bool failure_reported_ = false;
};

class TextWriter {
 public:
  // Output to `path` by the suite's rule (OutputFile): a file replaced in one
  // step when close() succeeds (a writer that fails or is dropped before
  // then leaves the old file as it was), a device or FIFO written straight,
  // never one of `never_over`. A new file made ahead for `path` is used if
  // given.
  static ErrorOr<TextWriter> replace(const std::filesystem::path& path, const SuiteInputs& never_over,
                                     std::string_view name = {}, NewFileAhead ahead = {});

  TextWriter(TextWriter&& other) noexcept = default;
  TextWriter& operator=(TextWriter&& other) noexcept;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter();

  // Writes bytes as they are.
  Status write(std::string_view bytes);
  // The most write_with may be asked for.
  static constexpr std::size_t kBufferSize = 64 * 1024;
  // Writes what fill(out) puts at `out`, at most `most` bytes, returning the
  // end of what it put: straight into the buffer, for the many short pieces
  // of a listing.
  template <class Fill>
  Status write_with(std::size_t most, Fill&& fill) {
    if (!is_open() || failed_ || buffered_ + most > kBufferSize) KESTO_TRY(make_room());
    char* start = buffer_.get() + buffered_;
    buffered_ += static_cast<std::size_t>(fill(start) - start);
    return {};
  }
  // Writes bytes and CR LF.
  Status write_line(std::string_view bytes);
  // Flushes to the disk; reports a write that failed late (disk full).
  Status close();

 private:
  TextWriter(OutputFile output, std::string name, std::string host);
  bool is_open() const { return output_.has_value(); }
  Status flush_buffer();
  // An empty buffer, or the error that stops the writing.
  Status make_room();
  Error failed(Error error, FileOperation op) const { return error.about(op, name_, host_); }
  std::optional<OutputFile> output_;
  std::string name_;
  std::string host_;
  // Bytes not yet written: the first buffered_ of a block of kBufferSize.
  std::unique_ptr<char[]> buffer_;
  std::size_t buffered_ = 0;
  // The first failed write; the file is incomplete from then on.
  std::optional<Error> failed_;
};

}  // namespace kesto
