/*
 * Turns errno values and error numbers into Error values and, at the end, into one line of text. A
 * failed system call's errno enters through error_from_errno, callers further up add the operation
 * and file names with about, and describe joins whatever has been gathered. Each step hands back a
 * new value, and no state is shared between them.
 */
#include "shared/files/error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kesto {
namespace {

// The share flag is tested before the number because Error::share() also carries
// kPermissionDenied: 70 with the flag reads "in use by another program", 70 without it "permission
// denied".
std::string_view meaning(const Error& error) {
  if (error.share_violation) return "in use by another program";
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

std::string_view doing(FileOperation op) {
  switch (op) {
    case FileOperation::kNone: break;
    case FileOperation::kOpen: return "opening";
    case FileOperation::kCreate: return "creating";
    case FileOperation::kRead: return "reading";
    case FileOperation::kWrite: return "writing";
    case FileOperation::kFlush: return "flushing";
    case FileOperation::kClose: return "closing";
    case FileOperation::kMeasure: return "measuring";
    case FileOperation::kRemove: return "removing";
    case FileOperation::kRename: return "renaming";
    case FileOperation::kLink: return "linking";
  }
  return "using";
}

// Several errno values fall on one number, as ENOSPC and EDQUOT both give 61; error_from_errno
// keeps them apart by its reason text.
Error number_for_errno(int errno_value) {
  switch (errno_value) {
    case EAGAIN:  // EWOULDBLOCK: a lock of another process
      return Error::share();
    case EBADF: return {kBadFileNumber};
    case ENOENT: return {kFileNotFound};
    case EIO: return {kDeviceIoError};
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return {kDiskFull};
    case ENAMETOOLONG:
    case EILSEQ: return {kBadFileName};
    case EMFILE:
    case ENFILE: return {kTooManyFiles};
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN: return {kDeviceUnavailable};
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return {kPermissionDenied};
    case ENOMEDIUM: return {kDiskNotReady};
    case EMEDIUMTYPE:
    case EUCLEAN: return {kDiskMediaError};
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case EXDEV:
    case EBUSY:
    case ELOOP: return {kPathFileAccessError};
    case ENOTDIR: return {kPathNotFound};
    case ENOMEM: return {kOutOfMemory};
    case EINVAL:
    case EOVERFLOW: return {kIllegalArgument};
    default: return {kDeviceIoError};
  }
}

}  // namespace

// An error about "/srv/c/A" that is renamed to "C:\A" gets "/srv/c/A" as its host path. Once a
// host path is set, further calls change only the operation and the name, so the innermost path
// survives.
Error Error::about(FileOperation op, std::string_view name) const& {
  if (host_path.empty()) return about(op, name, file);
  Error named = *this;
  named.operation = op;
  named.file = name;
  return named;
}

Error Error::about(FileOperation op, std::string_view name, std::string_view host) const& {
  Error named = *this;
  named.operation = op;
  // A relative host path says nothing of the folder the program ran in.
  std::error_code ec;
  // An empty host, or one equal to the name, leaves the host path empty, and describe then prints
  // no arrow. Run in "/srv", the host "data/x" becomes "/srv/data/x"; if that fails, the text is
  // kept as given.
  const std::filesystem::path place =
      host.empty() || host == name ? std::filesystem::path() : std::filesystem::absolute(host, ec);
  named.host_path = ec ? std::string(host) : place.string();
  named.file = name;
  return named;
}

std::string describe(const Error& error) {
  std::string text;
  if (!error.file.empty() || !error.host_path.empty()) {
    if (error.operation != FileOperation::kNone) {
      text += doing(error.operation);
      text += ' ';
    }
    text += error.file;
    if (!error.host_path.empty()) text += " -> " + error.host_path;
    text += ": ";
  }
  text += error.reason.empty() ? meaning(error) : std::string_view(error.reason);
  text += " (error " + std::to_string(error.number) + ")";
  return text;
}

// A share violation gets no system text, so that describe falls back to the wording of meaning.
// strerror's text is copied at once, as a later call may overwrite it.
Error error_from_errno(int errno_value) {
  Error error = number_for_errno(errno_value);
  if (!error.share_violation) error.reason = std::strerror(errno_value);
  return error;
}

}  // namespace kesto
