// Line mode on pipes and as a program of its own: what only a POSIX host
// shows (SIGPIPE, posix_spawn).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kesto_version.h"
#include "shared/console/line_backend.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace kesto {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(LineModePipe, AReaderThatWentAwayLosesTheLogNotTheProgram) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  ::close(pipe_fds[0]);
  int in = ::open("/dev/null", O_RDONLY);
  {
    Console console(std::make_unique<LineBackend>(in, pipe_fds[1]));
    console.print_line("nobody reads this");
    console.present();
    console.print_line("nor this");
  }
  ::close(in);
  ::close(pipe_fds[1]);
  SUCCEED();  // still running: no SIGPIPE ended the process
}

// A pipe cannot give keys back: only the keys used are taken from it.
TEST(LineModePipe, KeysNotUsedStayInThePipeForTheNextProgram) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  ASSERT_EQ(::write(pipe_fds[1], "a\r\n\xc3\xa9" "bc", 7), 7);
  int out = ::open("/dev/null", O_WRONLY);
  {
    Console console(std::make_unique<LineBackend>(pipe_fds[0], out));
    ASSERT_EQ(console.wait_key()->code, 'a');
    ASSERT_EQ(console.wait_key()->code, keys::kEnter);  // CR LF, read a byte at a time, is one Enter
    ASSERT_EQ(console.wait_key()->code, 130);           // both bytes of the character
    console.suspend();
    char next = 0;
    ASSERT_EQ(::read(pipe_fds[0], &next, 1), 1);  // the other program takes "b"
    EXPECT_EQ(next, 'b');
    console.resume();
    EXPECT_EQ(console.wait_key()->code, 'c');
  }
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
  ::close(out);
}

// Runs the demo program with standard input and output redirected to files.
TEST(LineModeProgram, WritesNoEscapesAndEndsNonZeroAtTheEndOfInput) {
  testing::TempDir dir;
  dir.write("in", "ab");
  std::string demo = std::string(KESTO_TOOL_DIR) + "/kesto_console_demo";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "in", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  char* argv[] = {demo.data(), nullptr};
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, demo.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  std::string out = dir.read("out");
  EXPECT_THAT(out, Not(HasSubstr("\x1b")));
  EXPECT_THAT(out, HasSubstr("│ ► Hi é │\n"));
  EXPECT_THAT(out, HasSubstr("key 97\nkey 98\n"));
  EXPECT_EQ(out.rfind(std::string("kesto_console_demo ") + KESTO_VERSION + " at ", 0), 0u) << out;
  EXPECT_THAT(out.substr(0, out.find('\n') + 1), HasSubstr(" in " + dir.path().string() + "\n"));
}

}  // namespace
}  // namespace kesto
