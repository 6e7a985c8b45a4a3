#include "viewer/display_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shared/files/host_io.h"

namespace kesto::viewer {
namespace {

constexpr std::size_t kReadSize = 256 * 1024;

}  // namespace

ErrorOr<std::unique_ptr<DisplayReader>> DisplayReader::open(const std::filesystem::path& file, const MacroText& macros,
                                                            LineSink& sink) {
  // A FIFO opens without waiting for a writer (with none it is empty), and is
  // then read as a pipe. A terminal is no display file, and reading it would
  // take the view's keys.
  UniqueFd fd = KESTO_TRY(host_io::open_file(file, O_RDONLY | O_NONBLOCK | O_NOCTTY, host_io::Sharing::kRead));
  if (::isatty(fd.get())) return Error{kPathFileAccessError}.about(FileOperation::kOpen, file.string());
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    return error_from_errno(errno).about(FileOperation::kOpen, file.string());
  return std::unique_ptr<DisplayReader>(new DisplayReader(std::move(fd), macros, sink));
}

DisplayReader::DisplayReader(UniqueFd fd, const MacroText& macros, LineSink& sink)
    : fd_(std::move(fd)), interpreter_(macros, sink), buffer_(kReadSize, '\0') {}

bool DisplayReader::read_more() {
  if (complete_) return false;
  ssize_t n;
  while ((n = ::read(fd_.get(), buffer_.data(), buffer_.size())) < 0 && errno == EINTR) {
  }
  if (n > 0) {
    interpreter_.feed(std::string_view(buffer_.data(), static_cast<std::size_t>(n)));
    return true;
  }
  if (n < 0) status_ = error_from_errno(errno);
  interpreter_.finish();
  complete_ = true;
  return false;
}

Status DisplayReader::read_all() {
  while (read_more()) {
  }
  return status_;
}

}  // namespace kesto::viewer
