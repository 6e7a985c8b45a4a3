// The real kestoc with its answers piped in, as a set-up script runs it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/config/kestoc_run.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace kesto::testing {
namespace {

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The notices of a first run pause without reading the answers, and the typed
// title goes into the log once, when its field ends.
TEST(KestocPiped, FirstRunSavesTheTitleExactlyAsTyped) {
  TempDir dir;
  dir.write("answers", "My BBS\r" + std::string(12, '\r') + "S");
  const std::string kestoc = std::string(KESTO_BIN_DIR) + "/kestoc";
  char* argv[] = {const_cast<char*>(kestoc.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "answers", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, kestoc.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  const std::string log = dir.read("log");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

  std::string expected = default_config_bytes();
  expected.replace(0, 77, std::string(35, ' ') + "My BBS" + std::string(36, ' '));
  EXPECT_EQ(dir.read("KESTO.CFG"), expected);
  EXPECT_EQ(count_of(log, "My BBS"), 1) << log;
}

}  // namespace
}  // namespace kesto::testing
