/*
 * Counts the processors this process may run on, as the bits set in its affinity mask (0xF gives
 * 4).
 */
#include "report/usable_processors.h"

#include <windows.h>

#include <bit>

namespace kesto::report {

std::optional<int> usable_processors() {
  DWORD_PTR process = 0, system = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) || process == 0) return std::nullopt;
  return std::popcount(static_cast<unsigned long long>(process));
}

}  // namespace kesto::report
