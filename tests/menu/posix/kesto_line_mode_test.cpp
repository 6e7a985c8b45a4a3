// The real kesto with no terminal: keys from standard input, the screen as a
// log on standard output (run from a shell in tmux only for its redirects).
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kesto::menu::testing {
namespace {

using kesto::testing::TempDir;
using kesto::testing::TmuxSession;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

struct LineRun {
  int status = -1;
  std::string log;
};

// kesto copied into a folder, alone or with the key waiter as kestoe, run
// with `keys` as its standard input.
LineRun run_kesto(const std::string& keys, const std::string& args = "", bool with_waiter = false) {
  TempDir dir;
  fs::copy_file(fs::path(KESTO_BIN_DIR) / "kesto", dir.path() / "kesto");
  if (with_waiter) fs::create_symlink(fs::path(KESTO_TOOL_DIR) / "kesto_key_waiter", dir.path() / "kestoe");
  dir.write("keys", keys);
  TmuxSession shell("./kesto " + args + " < keys > log 2>&1", {}, dir.path());
  LineRun run;
  if (!shell.started() || !shell.wait_dead(10)) return run;
  run.status = shell.exit_status().value_or(-1);
  run.log = dir.read("log");
  return run;
}

TEST(KestoLineMode, XEndsWithZeroAfterTheMenu) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  auto run = run_kesto("X");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.log, HasSubstr("Kesto CNFN MENU'ING SYSTEM"));
  EXPECT_THAT(run.log, HasSubstr("R)  Create the CNFN Report"));
  EXPECT_EQ(run.log.find('\x1b'), std::string::npos);
}

TEST(KestoLineMode, EndOfInputEndsWithAFailure) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  auto run = run_kesto("");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.log, HasSubstr("Enter the Letter Corresponding to the Function you wish to Perform:"));
}

TEST(KestoLineMode, MissingProgramIsLoggedAndAKeyGoesOn) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  auto run = run_kesto("u x");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.log, HasSubstr("Could not start kestou: No such file or directory"));
}

// The started program reads its line from the same input; the menu goes on
// after it.
TEST(KestoLineMode, AStartedProgramReadsItsKeysAndBeginsALineOfItsOwn) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  auto run = run_kesto("eline for it\nX", "", true);
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.log, HasSubstr("Function you wish to Perform:\nwaiting for a key (pid "));
  EXPECT_THAT(run.log, Not(HasSubstr("kestoe ended")));
}

TEST(KestoLineMode, AnArgumentEndsAtOnceWritingNothing) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  auto run = run_kesto("X", "/R");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.log, "");
}

}  // namespace
}  // namespace kesto::menu::testing
