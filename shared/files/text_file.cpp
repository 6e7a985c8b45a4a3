/*
 * Reads text line by line through a refilled buffer, and writes it through another that is flushed
 * when the next piece does not fit. Reading and skipping a line share next_line, which calls fill
 * whenever the buffer runs dry; a failed read is held back until the bytes before it are
 * delivered. The first failed write is remembered and stops further output. A writer has to be
 * closed to finish: close flushes what remains, then commits.
 */
#include "shared/files/text_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "shared/files/host_calls.h"
#include "shared/files/host_io.h"

namespace kesto {
namespace {

// Input is read, and output handed to the system, in pieces of this size.
constexpr std::size_t kReadBufferSize = 16 * 1024;

std::string shown_name(const std::filesystem::path& path, std::string_view name) {
  return name.empty() ? path.string() : std::string(name);
}

}  // namespace

ErrorOr<TextReader> TextReader::open(const std::filesystem::path& path, std::string_view name) {
  return open_shared(path, name, false);
}

ErrorOr<TextReader> TextReader::open_briefly(const std::filesystem::path& path, std::string_view name) {
  return open_shared(path, name, true);
}

ErrorOr<TextReader> TextReader::open_shared(const std::filesystem::path& path, std::string_view name, bool briefly) {
  std::uint64_t length = 0;
  ErrorOr<UniqueFd> fd =
      host_io::open_file(path, O_RDONLY, briefly ? host_io::Sharing::kReadBriefly : host_io::Sharing::kRead, &length);
  if (!fd) return fd.error().about(FileOperation::kOpen, shown_name(path, name));
  return TextReader(std::move(fd).value(), shown_name(path, name), path.string(),
                    // Some files (those of /proc) say 0 and still hold bytes.
                    briefly && length > 0 ? std::optional(length) : std::nullopt);
}

TextReader::TextReader(UniqueFd fd, std::string name, std::string host, std::optional<std::uint64_t> length)
    : fd_(std::move(fd)), name_(std::move(name)), host_(std::move(host)), buffer_(kReadBufferSize), left_(length) {}

void TextReader::fill() {
  pos_ = end_ = 0;
  if (eof_ || failed_) return;
  // An unknown length (nullopt) is not equal to 0, so such a file is read until a read returns
  // nothing.
  if (left_ == 0u) {
    eof_ = true;
    return;
  }
  // With 20000 bytes left, the first read asks for 16384; if it gets them all, the next asks for
  // 3616.
  const std::size_t wanted = left_ ? static_cast<std::size_t>(std::min<std::uint64_t>(*left_, buffer_.size()))
                                   : buffer_.size();
  ErrorOr<std::size_t> n = host::read(fd_.get(), std::span(buffer_.data(), wanted));
  if (!n) {
    failed_ = n.error().about(FileOperation::kRead, name_, host_);
  } else if (*n == 0) {
    eof_ = true;
  } else {
    end_ = *n;
    if (left_) *left_ -= end_;
  }
}

// May read ahead to find out. It stays false while a failed read is unreported, so a loop on it
// still reaches the read_line that returns the error.
bool TextReader::at_end() {
  if (!fd_.is_open()) return true;
  if (pos_ == end_) fill();
  if (pos_ < end_) return false;
  // A read that failed is reported by the next read_line, then the file ends.
  return !failed_ || failure_reported_;
}

ErrorOr<std::string> TextReader::read_line() {
  std::string line;
  KESTO_TRY(next_line(&line));
  return line;
}

Status TextReader::skip_line() { return next_line(nullptr); }

Status TextReader::next_line(std::string* line) {
  if (!fd_.is_open()) return Error{kBadFileNumber}.about(FileOperation::kRead, name_, host_);
  bool any = false;
  for (;;) {
    if (pos_ == end_) fill();
    if (pos_ == end_) break;
    any = true;
    const char* begin = buffer_.data() + pos_;
    const char* filled = buffer_.data() + end_;
    const char* stop = std::find_if(begin, filled, [](char c) { return c == '\r' || c == '\n'; });
    const auto length = static_cast<std::size_t>(stop - begin);
    // The subtraction cannot wrap, since line starts empty and never grows past the limit. With
    // 4000 bytes kept and 200 more found, 96 are appended, yet pos_ passes all 200.
    if (line != nullptr) line->append(begin, std::min(length, kKeptLineBytes - line->size()));
    pos_ += length;
    if (pos_ == end_) continue;
    if (buffer_[pos_++] == '\r') {
      // A CR can be the last byte of the buffer; without this refill, an LF opening the next piece
      // would count as an extra empty line.
      if (pos_ == end_) fill();
      if (pos_ < end_ && buffer_[pos_] == '\n') ++pos_;  // CR LF is one line end
    }
    return {};
  }
  // Bytes cut short by a failed read still come back as a line; the call after it returns the
  // error, and later ones error 62.
  if (any) return {};
  if (failed_ && !failure_reported_) {
    failure_reported_ = true;
    return *failed_;
  }
  return Error{kInputPastEnd}.about(FileOperation::kRead, name_, host_);
}

void TextReader::close() {
  (void)fd_.close();
  pos_ = end_ = 0;
}

ErrorOr<TextWriter> TextWriter::replace(const std::filesystem::path& path, const SuiteInputs& never_over,
                                        std::string_view name, NewFileAhead ahead) {
  const std::string shown = shown_name(path, name);
  ErrorOr<OutputFile> output = OutputFile::open(path, never_over, {}, std::move(ahead));
  if (!output) return output.error().about(FileOperation::kCreate, shown);
  return TextWriter(std::move(output).value(), shown, path.string());
}

TextWriter::TextWriter(OutputFile output, std::string name, std::string host)
    : output_(std::move(output)), name_(std::move(name)), host_(std::move(host)), buffer_(new char[kBufferSize]) {}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
  if (this != &other) {
    // The output held so far is destroyed without a commit. The other writer ends up closed, so
    // writing to it gives kBadFileNumber.
    output_.reset();
    if (other.output_) output_.emplace(std::move(*other.output_));
    other.output_.reset();
    name_ = std::move(other.name_);
    host_ = std::move(other.host_);
    buffer_ = std::move(other.buffer_);
    buffered_ = std::exchange(other.buffered_, 0);
    failed_ = std::exchange(other.failed_, std::nullopt);
  }
  return *this;
}

// An output not closed is dropped: a replaced file stays as it was.
TextWriter::~TextWriter() = default;

Status TextWriter::write(std::string_view bytes) {
  if (!is_open()) return failed(Error{kBadFileNumber}, FileOperation::kWrite);
  if (failed_) return *failed_;
  // In pieces of at most a buffer.
  while (!bytes.empty()) {
    // 150000 bytes go as 65536, 65536 and 18928, so no request exceeds what an empty buffer holds.
    const std::size_t part = std::min(bytes.size(), kBufferSize);
    KESTO_TRY(write_with(part, [&](char* out) {
      std::memcpy(out, bytes.data(), part);
      return out + part;
    }));
    bytes.remove_prefix(part);
  }
  return {};
}

// Reached from write_with when the writer is closed, has failed or lacks space; a successful flush
// leaves room for any permitted request.
Status TextWriter::make_room() {
  if (!is_open()) return failed(Error{kBadFileNumber}, FileOperation::kWrite);
  if (failed_) return *failed_;
  return flush_buffer();
}

Status TextWriter::write_line(std::string_view bytes) {
  KESTO_TRY(write(bytes));
  return write("\r\n");
}

Status TextWriter::flush_buffer() {
  const std::string_view bytes(buffer_.get(), buffered_);
  Status status = output_->write(bytes);
  // Emptied even when the write failed: those bytes are not tried again.
  buffered_ = 0;
  if (status) return status;
  // Once output is lost the file is incomplete: every later call says so.
  failed_ = failed(status.error(), FileOperation::kWrite);
  return *failed_;
}

Status TextWriter::close() {
  if (!is_open()) return failed(Error{kBadFileNumber}, FileOperation::kClose);
  // After an earlier failure neither the flush nor the commit runs, and that first error is
  // returned.
  Status status = failed_ ? Status(*failed_) : flush_buffer();
  if (status) status = output_->commit();
  if (!status) status = failed(status.error(), status.error().operation);
  // Done on failure too, so a second close gives kBadFileNumber.
  output_.reset();
  buffered_ = 0;
  failed_.reset();
  return status;
}

}  // namespace kesto
