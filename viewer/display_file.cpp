#include "viewer/display_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shared/files/host_io.h"

namespace kesto::viewer {
namespace {

constexpr std::size_t kReadSize = 256 * 1024;

}  // namespace

Status read_display(const std::filesystem::path& file, DisplayInterpreter& interpreter) {
  const int fd = KESTO_TRY(host_io::open_file(file, O_RDONLY, host_io::Sharing::kRead));
  std::string buffer(kReadSize, '\0');
  Status status;
  while (true) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) status = error_from_errno(errno);
    if (n <= 0) break;
    interpreter.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
  }
  ::close(fd);
  if (status) interpreter.finish();
  return status;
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
