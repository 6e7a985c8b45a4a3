/*
 * Turns errno values and Windows error codes into the suite's numbers, and turns a finished Error
 * into one line of text. The two converters pick the number and, except for share violations, the
 * words of the cause. As the error passes up through its callers, about() returns copies that add
 * the operation, the file name and the host path. describe() then joins these parts and falls back
 * on words for the number when no reason was set. No state is kept between calls.
 */
#include "shared/files/error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kesto {
namespace {

// Fallback words for an error without a reason, such as Error::share() makes. The share flag is
// tested before the number because a share violation also carries kPermissionDenied and would
// otherwise read "permission denied".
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

// The switch has no default, so a compiler can warn when a new FileOperation gets no word here.
// describe() leaves the verb out for kNone and does not ask for it.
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

// Picks the number only; error_from_errno adds the words. Several causes share one number, so the
// reason is what tells EROFS from EACCES once both have become 70. A value that is not listed, 0
// included, becomes kDeviceIoError, so call this only after a failure.
Error number_for_errno(int errno_value) {
  switch (errno_value) {
    // On common hosts EWOULDBLOCK has the same value as EAGAIN, and a second label with an equal
    // value would not compile.
    case EAGAIN:  // EWOULDBLOCK: a lock of another process
      return Error::share();
    case EBADF: return {kBadFileNumber};
    case ENOENT: return {kFileNotFound};
    case EIO: return {kDeviceIoError};
    case ENOSPC:
#ifdef EDQUOT
    // Not every host defines this name, so the label needs its guard; the same holds for the other
    // guarded labels below.
    case EDQUOT:
#endif
    case EFBIG: return {kDiskFull};
    case ENAMETOOLONG:
    case EILSEQ: return {kBadFileName};
    case EMFILE:
    case ENFILE: return {kTooManyFiles};
    case ENXIO:
    case ENODEV:
    case ENOTCONN:
#ifdef ESTALE
    case ESTALE:
#endif
#ifdef EHOSTDOWN
    case EHOSTDOWN:
#endif
      return {kDeviceUnavailable};
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return {kPermissionDenied};
#ifdef ENOMEDIUM
    // These three are Linux names under one guard. On a host without ENOMEDIUM they drop out, and
    // such errors take the default.
    case ENOMEDIUM: return {kDiskNotReady};
    case EMEDIUMTYPE:
    case EUCLEAN: return {kDiskMediaError};
#endif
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

// Windows error codes (winerror.h) by value, so that the one mapping is
// built, and tested, on every host.
struct WindowsCode {
  // The key that error_from_windows compares; `words` views a string literal, so it stays valid
  // for the whole run.
  std::uint32_t code;
  int number;
  std::string_view words;
};
// Searched from the top until a code matches, so the order of rows has no effect as long as each
// code appears once. Codes 32 and 33 have no row because they are answered before the search.
constexpr WindowsCode kWindowsCodes[] = {
    {2, kFileNotFound, "The system cannot find the file specified"},
    {3, kPathNotFound, "The system cannot find the path specified"},
    {4, kTooManyFiles, "The system cannot open the file"},
    {5, kPermissionDenied, "Access is denied"},
    {6, kBadFileNumber, "The handle is invalid"},
    {8, kOutOfMemory, "Not enough memory"},
    {14, kOutOfMemory, "Not enough memory"},
    {15, kDeviceUnavailable, "The system cannot find the drive specified"},
    {17, kPathFileAccessError, "The file cannot be moved to a different disk drive"},
    {19, kPermissionDenied, "The media is write protected"},
    {21, kDiskNotReady, "The device is not ready"},
    {23, kDiskMediaError, "Data error (cyclic redundancy check)"},
    {25, kDeviceIoError, "The drive cannot locate a specific area or track on the disk"},
    {27, kDiskMediaError, "The drive cannot find the sector requested"},
    {29, kDeviceIoError, "The system cannot write to the specified device"},
    {30, kDeviceIoError, "The system cannot read from the specified device"},
    {31, kDeviceIoError, "A device attached to the system is not functioning"},
    {38, kInputPastEnd, "Reached the end of the file"},
    {39, kDiskFull, "The disk is full"},
    {50, kPathFileAccessError, "The request is not supported"},
    {53, kPathNotFound, "The network path was not found"},
    {64, kDeviceUnavailable, "The specified network name is no longer available"},
    {67, kPathNotFound, "The network name cannot be found"},
    {80, kPathFileAccessError, "The file exists"},
    {87, kIllegalArgument, "The parameter is incorrect"},
    {109, kDeviceIoError, "The pipe has been ended"},
    {112, kDiskFull, "There is not enough space on the disk"},
    {123, kBadFileName, "The filename, directory name, or volume label syntax is incorrect"},
    {145, kPathFileAccessError, "The directory is not empty"},
    {183, kPathFileAccessError, "Cannot create a file when that file already exists"},
    {206, kBadFileName, "The filename or extension is too long"},
    {223, kDiskFull, "The file size exceeds the limit allowed"},
    {231, kDeviceUnavailable, "All pipe instances are busy"},
    {232, kDeviceIoError, "The pipe is being closed"},
    {233, kDeviceUnavailable, "No process is on the other end of the pipe"},
    {267, kPathNotFound, "The directory name is invalid"},
    {336, kPathFileAccessError, "An operation is not supported on a directory"},
    {303, kPermissionDenied, "The file cannot be opened because it is in the process of being deleted"},
    {1112, kDiskNotReady, "No media in drive"},
    {1167, kDeviceUnavailable, "The device is not connected"},
    {1224, kPermissionDenied, "The requested operation cannot be performed on a file with a user-mapped section open"},
    {1295, kDiskFull, "The disk quota was exceeded"},
    {1392, kDiskMediaError, "The file or directory is corrupted and unreadable"},
    {1393, kDiskMediaError, "The disk structure is corrupted and unreadable"},
    {1785, kDiskMediaError, "The disk media is not recognized"},
    {1921, kPathFileAccessError, "The name of the file cannot be resolved by the system"},
};
// A sharing violation and a lock violation: another program holds the file.
constexpr std::uint32_t kSharingViolation = 32;
// Both codes become Error::share(), which has no reason, so describe() prints "in use by another
// program".
constexpr std::uint32_t kLockViolation = 33;

}  // namespace

// The name given last wins, while the first host path stays. An error whose file is
// "/srv/c/CNAMES", passed on about "C:\CNAMES", gets the DOS name as its file and "/srv/c/CNAMES"
// as its host path. A further call changes only the operation and the file.
Error Error::about(FileOperation op, std::string_view name) const& {
  if (host_path.empty()) return about(op, name, file);
  Error named = *this;
  named.operation = op;
  named.file = name;
  return named;
}

// Works on a copy, so `host` may view this error's own `file`, as the shorter form passes it.
Error Error::about(FileOperation op, std::string_view name, std::string_view host) const& {
  Error named = *this;
  named.operation = op;
  // A relative host path says nothing of the folder the program ran in.
  std::error_code ec;
  // An empty host, or one equal to the name, leaves the host path empty, and describe() then
  // prints no arrow. Making a path absolute does not need the file to exist; if it fails, the host
  // text is kept as given.
  const std::filesystem::path place =
      host.empty() || host == name ? std::filesystem::path() : std::filesystem::absolute(host, ec);
  named.host_path = ec ? std::string(host) : place.string();
  named.file = name;
  return named;
}

// With neither a file nor a host path the prefix is left out, operation included, since a verb
// without an object would say nothing: a bare 53 reads "file not found (error 53)".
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
  // Both arms must have one type, hence the explicit view of the reason; the text is appended at
  // once, so the view does not outlive it.
  text += error.reason.empty() ? meaning(error) : std::string_view(error.reason);
  text += " (error " + std::to_string(error.number) + ")";
  return text;
}

// A share violation keeps its reason empty, so that the user reads "in use by another program" and
// not the system's words for EAGAIN. The text from strerror is copied at once because a later call
// may overwrite its buffer.
Error error_from_errno(int errno_value) {
  Error error = number_for_errno(errno_value);
  if (!error.share_violation) error.reason = std::strerror(errno_value);
  return error;
}

// Code 112 matches a row and gives number 61 with "There is not enough space on the disk".
Error error_from_windows(std::uint32_t code) {
  if (code == kSharingViolation || code == kLockViolation) return Error::share();
  for (const WindowsCode& known : kWindowsCodes) {
    if (known.code != code) continue;
    Error error{known.number};
    error.reason = known.words;
    return error;
  }
  // An unlisted code still gives a usable error and keeps its value in the text: 9999 is described
  // as "Windows error 9999 (error 57)".
  Error error{kDeviceIoError};
  error.reason = "Windows error " + std::to_string(code);
  return error;
}

}  // namespace kesto
