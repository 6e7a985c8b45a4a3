#include "shared/files/error.h"

#include <cerrno>

namespace kesto {

Error error_from_errno(int errno_value) {
  switch (errno_value) {
    case EAGAIN:  // EWOULDBLOCK: a lock of another process
      return Error::share();
    case EBADF:
      return {kBadFileNumber};
    case ENOENT:
      return {kFileNotFound};
    case EIO:
      return {kDeviceIoError};
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return {kDiskFull};
    case ENAMETOOLONG:
    case EILSEQ:
      return {kBadFileName};
    case EMFILE:
    case ENFILE:
      return {kTooManyFiles};
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
      return {kDeviceUnavailable};
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return {kPermissionDenied};
    case ENOMEDIUM:
      return {kDiskNotReady};
    case EMEDIUMTYPE:
    case EUCLEAN:
      return {kDiskMediaError};
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case EXDEV:
    case EBUSY:
    case ELOOP:
      return {kPathFileAccessError};
    case ENOTDIR:
      return {kPathNotFound};
    case ENOMEM:
      return {kOutOfMemory};
    case EINVAL:
    case EOVERFLOW:
      return {kIllegalArgument};
    default:
      return {kDeviceIoError};
  }
}

}  // namespace kesto
