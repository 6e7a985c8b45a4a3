// How much memory this process can still get.
#pragma once

#include <cstdint>

namespace kesto::report {

// On POSIX the smallest of: MemAvailable of /proc/meminfo; what RLIMIT_AS
// and RLIMIT_DATA leave beside the process's current size; memory.max less
// memory.current of this process's cgroup and each cgroup above it. On
// Windows the smallest of: the physical memory available, the commit charge
// left, the address space left, and what the memory limits of the job the
// process runs in leave.
std::uint64_t measure_free_memory();

}  // namespace kesto::report
