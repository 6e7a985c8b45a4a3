#include <cerrno>

#include "shared/files/last_error.h"

namespace kesto {

Error last_error() { return error_from_errno(errno); }

}  // namespace kesto
