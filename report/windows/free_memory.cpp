/*
 * Estimates how many bytes this process can still get, as the least of what the system reports
 * available and what the limits of its job object leave. A query that fails sets no bound, so the
 * result is the largest 64-bit value when neither answers.
 */
#include "report/free_memory.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>

#include <algorithm>
#include <limits>

namespace kesto::report {
namespace {

constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

// Stops at 0, as the unsigned difference would wrap to a huge amount once use is past the limit.
std::uint64_t left_of(std::uint64_t limit, std::uint64_t used) { return limit > used ? limit - used : 0; }

// A job object's limits are the cgroup's of Windows.
std::uint64_t left_in_job() {
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION job{};
  if (!::QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job, nullptr))
    return kUnlimited;  // in no job
  std::uint64_t left = kUnlimited;
  const DWORD limits = job.BasicLimitInformation.LimitFlags;
  // A limit field counts only when its flag is set.
  if (limits & JOB_OBJECT_LIMIT_PROCESS_MEMORY) {
    PROCESS_MEMORY_COUNTERS own{};
    own.cb = sizeof own;
    const std::uint64_t used =
        ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &own, sizeof own) ? own.PagefileUsage : 0;
    left = std::min(left, left_of(job.ProcessMemoryLimit, used));
  }
  // The peak counts as used, even after memory is given back: a limit of 512 MB with a peak of 300
  // leaves 212, whatever is in use now.
  if (limits & JOB_OBJECT_LIMIT_JOB_MEMORY) left = std::min(left, left_of(job.JobMemoryLimit, job.PeakJobMemoryUsed));
  return left;
}

}  // namespace

std::uint64_t measure_free_memory() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  std::uint64_t free = kUnlimited;
  if (::GlobalMemoryStatusEx(&status))
    free = std::min({status.ullAvailPhys, status.ullAvailPageFile, status.ullAvailVirtual});
  return std::min(free, left_in_job());
}

}  // namespace kesto::report
