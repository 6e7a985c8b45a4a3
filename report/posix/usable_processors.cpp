/*
 * Counts the processors the calling thread may run on; nullopt when the query fails.
 */
#include "report/usable_processors.h"

#include <sched.h>

namespace kesto::report {

std::optional<int> usable_processors() {
  cpu_set_t usable;
  if (::sched_getaffinity(0, sizeof usable, &usable) != 0) return std::nullopt;
  return CPU_COUNT(&usable);
}

}  // namespace kesto::report
