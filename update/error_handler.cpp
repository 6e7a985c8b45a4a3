/*
 * Decides whether a failed file operation is performed again, with one count of share violations
 * that runs on across operations.
 */
#include "update/error_handler.h"

#include "shared/number_format.h"

namespace kesto::update {

bool ErrorHandler::retry(const Error& error) {
  if (!error.share_violation) {
    attempts = 0;
    return false;
  }
  ++attempts;
  // Violations 1 to 119 wait a second and retry; the 120th gives up, and as the count stays, so
  // does each one that follows directly.
  if (attempts < kShareAttemptLimit) {
    console.print_line("KESTOU: SHARE VIOLATION ON:(" + error.file + ") Attempt #" + format_free(attempts));
    console.wait_seconds(1);
    return true;
  }
  console.print_line("KESTOu: Program Could Not Access (" + error.file + " ABORTED!");
  return false;
}

}  // namespace kesto::update
