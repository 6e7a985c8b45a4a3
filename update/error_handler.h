// The run's one error trap: waits and retries an operation that another
// program (a BBS node) holds a file against, gives up on any other error.
#pragma once

#include "shared/console/console.h"
#include "shared/files/error.h"

namespace kesto::update {

// Share violations of one run after which the handler stops retrying.
inline constexpr int kShareAttemptLimit = 120;

struct ErrorHandler {
  explicit ErrorHandler(Console& screen) : console(screen) {}

  Console& console;
  // Share violations of the whole run; set back only by an error of another kind.
  int attempts = 0;

  // Decides on the error of a failed operation: true means perform it again;
  // false gives the operation up, and its caller sees the error as failure.
  // The messages name the error's file.
  bool retry(const Error& error);
};

// Performs `op` (returning ErrorOr<T> or Status) until it succeeds or the
// handler gives up on it; the last result is returned.
template <class Op>
auto with_retries(ErrorHandler& handler, Op&& op) {
  for (;;) {
    auto result = op();
    if (result.ok() || !handler.retry(result.error())) return result;
  }
}

}  // namespace kesto::update
