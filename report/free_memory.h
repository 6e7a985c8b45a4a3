// How much memory this process can still get.
#pragma once

#include <cstdint>

namespace kesto::report {

// The smallest of: MemAvailable of /proc/meminfo; what RLIMIT_AS and
// RLIMIT_DATA leave beside the process's current size; memory.max less
// memory.current of this process's cgroup and each cgroup above it.
std::uint64_t measure_free_memory();

}  // namespace kesto::report
