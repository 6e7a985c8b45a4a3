/*
 * Turns errno, or a fixed ENOENT, into the suite's Error.
 */
#include <cerrno>

#include "shared/files/last_error.h"

namespace kesto {

Error last_error() { return error_from_errno(errno); }

Error file_not_found() { return error_from_errno(ENOENT); }

}  // namespace kesto
