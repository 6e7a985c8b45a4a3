// The free-memory probe of the sort's memory test.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "report/free_memory.h"

namespace kesto::report {
namespace {

// Checks measure_free_memory against two outside bounds: the kernel's own figure for the machine,
// and an address-space limit set in a forked child. This helper supplies the first in bytes,
// turning a line of 2048 kB into 2097152, or 0 if the line is absent.
std::uint64_t mem_available() {
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("MemAvailable:", 0) == 0) return std::stoull(line.substr(13)) * 1024;
  return 0;
}

TEST(FreeMemory, IsNoMoreThanTheMachineHasAvailable) {
  std::uint64_t free = measure_free_memory();
  EXPECT_GT(free, 0u);
  EXPECT_LE(free, mem_available() + (std::uint64_t{64} << 20));  // the figure moves a little meanwhile
}

TEST(FreeMemory, HonoursAnAddressSpaceLimit) {
  // The limit binds the whole process, so a child takes it and the other tests keep theirs. The
  // child answers through its exit status, as a failed expectation there would not reach the
  // parent.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::uint64_t before = measure_free_memory();
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    std::ifstream status("/proc/self/status");
    std::string key;
    std::uint64_t vm_size_kib = 0;
    while (status >> key)
      if (key == "VmSize:" && status >> vm_size_kib) break;
    const std::uint64_t headroom = std::uint64_t{32} << 20;
    // Leaves 32 MiB above the present size: at 10240 KiB the limit becomes 44040192 bytes. The
    // hard limit stays as read.
    limit.rlim_cur = vm_size_kib * 1024 + headroom;
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
    std::uint64_t after = measure_free_memory();
    ::_exit(after <= headroom && after > 0 && after <= before ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit status means something only after a normal exit; a child killed by a signal stops
  // here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kesto::report
