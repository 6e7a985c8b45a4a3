// The processors this process may run on: those of its affinity (taskset, a
// container's cpuset; the process's affinity mask on Windows), not all the
// machine has.
#pragma once

#include <optional>

namespace kesto::report {

// nullopt when the host does not say.
std::optional<int> usable_processors();

}  // namespace kesto::report
