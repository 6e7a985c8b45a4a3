#include "shared/files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "shared/files/host_io.h"

namespace kesto {
namespace {

// Output is handed to the system in pieces of this size.
constexpr std::size_t kWriteBufferSize = 64 * 1024;

}  // namespace

ErrorOr<TextReader> TextReader::open(const std::filesystem::path& path) {
  int fd = KESTO_TRY(host_io::open_file(path, O_RDONLY, host_io::Sharing::kRead));
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    Error error = error_from_errno(errno);
    ::close(fd);
    return error;
  }
  return TextReader(file);
}

TextReader::TextReader(std::FILE* file) : file_(file) {}

TextReader::TextReader(TextReader&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}

TextReader& TextReader::operator=(TextReader&& other) noexcept {
  if (this != &other) {
    close();
    file_ = std::exchange(other.file_, nullptr);
  }
  return *this;
}

TextReader::~TextReader() { close(); }

bool TextReader::at_end() {
  if (file_ == nullptr) return true;
  int c = std::getc(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

ErrorOr<std::string> TextReader::read_line() {
  if (file_ == nullptr) return Error{kBadFileNumber};
  char* buffer = nullptr;
  std::size_t capacity = 0;
  errno = 0;
  ssize_t n = ::getdelim(&buffer, &capacity, '\n', file_);
  if (n < 0) {
    int saved = errno;
    std::free(buffer);
    if (std::ferror(file_)) return error_from_errno(saved);
    return Error{kInputPastEnd};
  }
  std::size_t size = static_cast<std::size_t>(n);
  if (size > 0 && buffer[size - 1] == '\n') {
    --size;
    if (size > 0 && buffer[size - 1] == '\r') --size;
  }
  std::string line(buffer, size);
  std::free(buffer);
  return line;
}

void TextReader::close() {
  if (file_ != nullptr) std::fclose(std::exchange(file_, nullptr));
}

ErrorOr<TextWriter> TextWriter::create(const std::filesystem::path& path) {
  // Truncated only after the lock test, so a held file keeps its contents.
  int fd = KESTO_TRY(host_io::open_file(path, O_WRONLY | O_CREAT, host_io::Sharing::kReadWrite));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0)) {
    Error error = error_from_errno(errno);
    ::close(fd);
    return error;
  }
  return TextWriter(fd);
}

TextWriter::TextWriter(int fd) : fd_(fd) { buffer_.reserve(kWriteBufferSize); }

TextWriter::TextWriter(TextWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      failed_(std::exchange(other.failed_, std::nullopt)) {}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
  if (this != &other) {
    (void)close();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    failed_ = std::exchange(other.failed_, std::nullopt);
  }
  return *this;
}

TextWriter::~TextWriter() { (void)close(); }

Status TextWriter::write(std::string_view bytes) {
  if (fd_ < 0) return Error{kBadFileNumber};
  if (failed_) return *failed_;
  buffer_.append(bytes);
  if (buffer_.size() >= kWriteBufferSize) return flush_buffer();
  return {};
}

Status TextWriter::write_line(std::string_view bytes) {
  KESTO_TRY_STATUS(write(bytes));
  return write("\r\n");
}

Status TextWriter::flush_buffer() {
  Status status = host_io::write_all(fd_, buffer_.data(), buffer_.size());
  buffer_.clear();
  // Once output is lost the file is incomplete: every later call says so.
  if (!status) failed_ = status.error();
  return status;
}

Status TextWriter::close() {
  if (fd_ < 0) return Error{kBadFileNumber};
  Status status = failed_ ? Status(*failed_) : flush_buffer();
  if (status) status = host_io::sync(fd_);
  if (::close(std::exchange(fd_, -1)) != 0 && status && errno != EINTR)
    status = error_from_errno(errno);
  buffer_.clear();
  failed_.reset();
  return status;
}

}  // namespace kesto
