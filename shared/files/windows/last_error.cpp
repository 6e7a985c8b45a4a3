/*
 * Turns the calling thread's last Windows error, or a fixed file-not-found, into an Error.
 */
#include <windows.h>

#include "shared/files/last_error.h"

namespace kesto {

Error last_error() { return error_from_windows(::GetLastError()); }

Error file_not_found() { return error_from_windows(ERROR_FILE_NOT_FOUND); }

}  // namespace kesto
