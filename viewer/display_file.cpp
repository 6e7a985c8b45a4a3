#include "viewer/display_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shared/files/host_io.h"

namespace kesto::viewer {
namespace {

constexpr std::size_t kReadSize = 256 * 1024;

}  // namespace

ErrorOr<std::unique_ptr<DisplayReader>> DisplayReader::open(const std::filesystem::path& file,
                                                            const MacroText& macros, LineSink& sink) {
  const int fd = KESTO_TRY(host_io::open_file(file, O_RDONLY, host_io::Sharing::kRead));
  return std::unique_ptr<DisplayReader>(new DisplayReader(fd, macros, sink));
}

DisplayReader::DisplayReader(int fd, const MacroText& macros, LineSink& sink)
    : fd_(fd), interpreter_(macros, sink), buffer_(kReadSize, '\0') {}

DisplayReader::~DisplayReader() { ::close(fd_); }

bool DisplayReader::read_more() {
  if (complete_) return false;
  ssize_t n;
  while ((n = ::read(fd_, buffer_.data(), buffer_.size())) < 0 && errno == EINTR) {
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

std::string error_text(const Error& error) {
  if (error.share_violation) return "another program holds the file";
  switch (error.number) {
    case kIllegalArgument: return "illegal argument";
    case kOutOfMemory: return "out of memory";
    case kBadFileNumber: return "bad file number";
    case kFileNotFound: return "file not found";
    case kDeviceIoError: return "device input/output error";
    case kDiskFull: return "disk full";
    case kInputPastEnd: return "input past end of file";
    case kBadFileName: return "bad file name";
    case kTooManyFiles: return "too many files";
    case kDeviceUnavailable: return "device unavailable";
    case kPermissionDenied: return "permission denied";
    case kDiskNotReady: return "disk not ready";
    case kDiskMediaError: return "disk media error";
    case kPathFileAccessError: return "path/file access error";
    case kPathNotFound: return "path not found";
    default: return "error";
  }
}

}  // namespace kesto::viewer
