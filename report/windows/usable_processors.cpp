#include "report/usable_processors.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library defines it already
#define NOMINMAX
#endif
#include <windows.h>

#include <bit>

namespace kesto::report {

std::optional<int> usable_processors() {
  DWORD_PTR process = 0, system = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) || process == 0) return std::nullopt;
  return std::popcount(static_cast<unsigned long long>(process));
}

}  // namespace kesto::report
