// The real kestoc in a real terminal: a first run creates the defaults and S
// saves them.
#include <gtest/gtest.h>

#include <string>

#include "tests/config/kestoc_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kesto::testing {
namespace {

TEST(KestocTerminal, FirstRunCreatesAndSavesTheDefaults) {
  // Without tmux there is no terminal to run in, so the test is skipped rather than failed.
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxSession tmux(std::string(KESTO_BIN_DIR) + "/kestoc", {}, dir.path());
  ASSERT_TRUE(tmux.started());
  EXPECT_TRUE(tmux.wait_for("KESTO Configuration Does Not Exist...CREATING..."));
  EXPECT_TRUE(tmux.wait_for("KESTO.NET File Not Found! CREATING IT..."));
  ASSERT_TRUE(tmux.wait_for("NETWORK NUMBER TO EDIT (0 to Quit) =>"));
  EXPECT_NE(tmux.capture().find("Your BBS NAME goes Here!"), std::string::npos);
  // One Enter for each field, as in enter_every_field(); a failed send ends the test at once.
  for (int field = 0; field < 13; ++field) ASSERT_TRUE(tmux.send_keys({"Enter"}));
  // S must wait for this line, or it could be typed into a field.
  ASSERT_TRUE(tmux.wait_for("S)ave  C)hange or  Q)uit {NO SAVE}"));
  ASSERT_TRUE(tmux.send_text("S"));
  // The files are compared only after the program has ended, when its writing is over.
  ASSERT_TRUE(tmux.wait_dead());
  EXPECT_EQ(tmux.exit_status(), 0) << "signal " << tmux.exit_signal() << "\n" << tmux.capture();
  EXPECT_EQ(dir.read("KESTO.CFG"), default_config_bytes());
  EXPECT_EQ(dir.read("KESTO.NET"), blank_net_bytes());
}

}  // namespace
}  // namespace kesto::testing
