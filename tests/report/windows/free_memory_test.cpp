// The free-memory probe of the sort's memory test on Windows: what the
// machine has, and what the memory limit of the job the process runs in
// leaves.
#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>

#include <cstdint>

#include <gtest/gtest.h>

#include "report/free_memory.h"
#include "tests/support/wine.h"

namespace kesto::report {
namespace {

using ::kesto::testing::under_wine;

TEST(FreeMemory, IsNoMoreThanTheMachineHasAvailable) {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  ASSERT_TRUE(::GlobalMemoryStatusEx(&status));
  const std::uint64_t free = measure_free_memory();
  EXPECT_GT(free, 0u);
  EXPECT_LE(free, status.ullAvailPhys + (std::uint64_t{64} << 20));  // the figure moves a little meanwhile
}

// The test process put in a job that lets a process commit 32 MiB more than
// it has: the probe sees no more than that. (A job is never left: each test
// runs in a process of its own.)
TEST(FreeMemory, HonoursTheMemoryLimitOfItsJob) {
  const std::uint64_t before = measure_free_memory();
  HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
  ASSERT_NE(job, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  ASSERT_TRUE(::QueryInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits, nullptr));
  PROCESS_MEMORY_COUNTERS own{};
  ASSERT_TRUE(::K32GetProcessMemoryInfo(::GetCurrentProcess(), &own, sizeof own));
  const std::uint64_t headroom = std::uint64_t{32} << 20;
  limits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
  limits.ProcessMemoryLimit = own.PagefileUsage + headroom;
  ASSERT_TRUE(::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION kept{};
  ASSERT_TRUE(::QueryInformationJobObject(job, JobObjectExtendedLimitInformation, &kept, sizeof kept, nullptr));
  if (!(kept.BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) && under_wine()) {
    ::CloseHandle(job);
    GTEST_SKIP() << "Wine accepts a job's memory limit but keeps none (QueryInformationJobObject gives no limit back)";
  }
  ASSERT_TRUE(::AssignProcessToJobObject(job, ::GetCurrentProcess()));
  const std::uint64_t after = measure_free_memory();
  ::CloseHandle(job);
  EXPECT_GT(after, 0u);
  EXPECT_LE(after, headroom);
  EXPECT_LE(after, before);
}

}  // namespace
}  // namespace kesto::report
