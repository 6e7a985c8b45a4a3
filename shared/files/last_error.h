// The error of the host call that has just failed.
#pragma once

#include "shared/files/error.h"

namespace kesto {

// The suite's error for the system call that just failed on this thread:
// from errno on Linux, from GetLastError() on Windows, with the system's
// words as the reason.
Error last_error();

// The suite's 53 for a file that is not there, in the host's words for it
// (ENOENT on Linux, ERROR_FILE_NOT_FOUND on Windows).
Error file_not_found();

}  // namespace kesto
