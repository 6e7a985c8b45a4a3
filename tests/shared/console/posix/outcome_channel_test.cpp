// The outcome line reaches the program that started this one through the
// pipe it named, and nothing else that a stray variable could name.
#include "shared/console/outcome_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "shared/console/scripted_console.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

// KESTO_OUTCOME_FD set for one test.
struct ChannelVariable {
  explicit ChannelVariable(int fd) { ::setenv(kOutcomeChannelVariable, std::to_string(fd).c_str(), 1); }
  ~ChannelVariable() { ::unsetenv(kOutcomeChannelVariable); }
};

std::string read_available(int fd) {
  std::string bytes;
  char buffer[512];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

TEST(OutcomeChannel, TheLastLineSetGoesThroughThePipeWhenTheConsoleEnds) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
  ChannelVariable variable(fds[1]);
  {
    ScriptedConsole console;
    console.set_outcome("kestou: first");
    console.set_outcome("kestou: KESTO.DAT updated (2 conferences)");
    EXPECT_EQ(read_available(fds[0]), "");  // nothing before the end
  }
  EXPECT_EQ(read_available(fds[0]), "kestou: KESTO.DAT updated (2 conferences)\n");
  {
    ScriptedConsole silent;  // no outcome: nothing sent
  }
  EXPECT_EQ(read_available(fds[0]), "");
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(OutcomeChannel, ADescriptorThatIsNoPipeIsNeverWritten) {
  testing::TempDir dir;
  dir.write("KESTO.CFG", "settings");
  const int file = ::open("KESTO.CFG", O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(file, 0);
  {
    ChannelVariable variable(file);
    send_outcome("kestoc: quit without saving");
  }
  {
    ::setenv(kOutcomeChannelVariable, "3x", 1);
    send_outcome("kestoc: quit without saving");
    ::unsetenv(kOutcomeChannelVariable);
  }
  ::close(file);
  EXPECT_EQ(dir.read("KESTO.CFG"), "settings");
}

}  // namespace
}  // namespace kesto
