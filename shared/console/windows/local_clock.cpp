/*
 * Gives the system's local time to the second, without its milliseconds.
 */
#include <windows.h>

#include "shared/console/console_backend.h"

namespace kesto {

LocalDateTime local_now() {
  SYSTEMTIME t;
  ::GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

}  // namespace kesto
