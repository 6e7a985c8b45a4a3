/*
 * Estimates how many bytes this process can still take: the smallest of the system's available
 * memory, what two resource limits leave and what its cgroups leave. A source that sets no limit
 * or cannot be read gives kUnlimited, which never lowers the minimum.
 */
#include "report/free_memory.h"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

namespace kesto::report {
namespace {

constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

// The number after "<field>:" in a /proc file of "Name: value kB" lines, in bytes.
std::optional<std::uint64_t> proc_field_bytes(const char* file, const std::string& field) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // The colon is part of the match, so a longer name that begins with the field does not pass.
    if (line.compare(0, field.size() + 1, field + ":") != 0) continue;
    std::istringstream value(line.substr(field.size() + 1));
    std::uint64_t kib = 0;
    if (value >> kib) return kib * 1024;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> read_number(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::uint64_t value = 0;
  if (in >> value) return value;
  return std::nullopt;  // "max", or no such file
}

std::uint64_t left_under_rlimit(int resource, const std::string& usage_field) {
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
  // Usage that cannot be read counts as none, so the whole limit is reported as left.
  std::uint64_t used = proc_field_bytes("/proc/self/status", usage_field).value_or(0);
  return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

// cgroup v2: "0::/path" in /proc/self/cgroup.
std::uint64_t left_in_cgroups() {
  std::ifstream in("/proc/self/cgroup");
  std::string line;
  std::optional<std::string> own;
  while (std::getline(in, line))
    if (line.rfind("0::", 0) == 0) own = line.substr(3);
  if (!own) return kUnlimited;
  const std::filesystem::path root = "/sys/fs/cgroup";
  std::uint64_t left = kUnlimited;
  // A limit on a parent group binds its children too: for /a/b this reads a/b, a and the root.
  for (std::filesystem::path group = *own;; group = group.parent_path()) {
    // Joining an absolute path would replace the root, hence the relative part.
    const std::filesystem::path dir = root / group.relative_path();
    auto max = read_number(dir / "memory.max");
    auto current = read_number(dir / "memory.current");
    if (max && current) left = std::min(left, *max > *current ? *max - *current : 0);
    // The parent of / is / itself, so the walk has to stop here.
    if (!group.has_relative_path()) break;
  }
  return left;
}

}  // namespace

std::uint64_t measure_free_memory() {
  std::uint64_t free = proc_field_bytes("/proc/meminfo", "MemAvailable").value_or(kUnlimited);
  free = std::min(free, left_under_rlimit(RLIMIT_AS, "VmSize"));
  free = std::min(free, left_under_rlimit(RLIMIT_DATA, "VmData"));
  return std::min(free, left_in_cgroups());
}

}  // namespace kesto::report
