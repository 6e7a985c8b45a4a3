// kestou reading a 100 MB line, measured as a process of its own: its peak
// memory stays far below the line's size.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/update/pcboard_tree.h"

extern char** environ;

namespace kesto::testing {
namespace {

constexpr std::size_t kLineBytes = 100u << 20;
constexpr long kPeakLimitKiB = 64 * 1024;

// Appends one line of `bytes` bytes, without keeping it in memory.
void append_long_line(const std::filesystem::path& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  const std::string chunk(1 << 20, 'L');
  for (std::size_t left = bytes; left > 0; left -= std::min(left, chunk.size()))
    out.write(chunk.data(), static_cast<std::streamsize>(std::min(left, chunk.size())));
  out << "\r\n";
}

struct Measured {
  int exit_status = -1;
  long peak_kib = 0;
};

// Runs kestou in the current folder, unattended, and takes its peak
// resident memory from the kernel's account of the finished child.
Measured run_kestou() {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const std::string exe = std::string(KESTO_BIN_DIR) + "/kestou";
  char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
  Measured measured;
  pid_t pid = 0;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    measured.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    measured.peak_kib = usage.ru_maxrss;
  }
  posix_spawn_file_actions_destroy(&actions);
  return measured;
}

class LongLine : public ::testing::Test {
 protected:
  LongLine() { dir_.write("KESTO.CFG", config_bytes("CNAMES")); }
  TempDir dir_;
};

TEST_F(LongLine, AsTheConferenceNameIsReadInBoundedMemory) {
  const std::string block = cnames_text({{}});
  dir_.write("CNAMES", "");
  append_long_line(dir_.path() / "CNAMES", kLineBytes);  // line 1, the name
  std::ofstream(dir_.path() / "CNAMES", std::ios::binary | std::ios::app) << block.substr(2);

  const Measured run = run_kestou();

  EXPECT_EQ(run.exit_status, 0);
  EXPECT_LT(run.peak_kib, kPeakLimitKiB);
  RecordProperty("peak_kib", std::to_string(run.peak_kib));
  EXPECT_EQ(dir_.read("KESTO.DAT"), golden({.name = std::string(13, 'L')}));
}

TEST_F(LongLine, InADoorListIsCountedInBoundedMemory) {
  dir_.write("DOORS.LST", "CHAT\r\n");
  append_long_line(dir_.path() / "DOORS.LST", kLineBytes);
  dir_.write("CNAMES", cnames_text({{.name = "Main Board", .doors = "DOORS.LST"}}));

  const Measured run = run_kestou();

  EXPECT_EQ(run.exit_status, 0);
  EXPECT_LT(run.peak_kib, kPeakLimitKiB);
  RecordProperty("peak_kib", std::to_string(run.peak_kib));
  EXPECT_EQ(get16(dir_.read("KESTO.DAT"), 96), 2);
}

}  // namespace
}  // namespace kesto::testing
