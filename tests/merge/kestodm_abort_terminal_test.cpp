// The real kestodm in a real terminal, ended with Q in the review: the abort
// line is on the screen while the program waits, before the screen clears.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/merge/kestodm_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kesto::testing {
namespace {

TEST(KestodmTerminal, QShowsTheAbortLineDuringTheWait) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.write("KESTO.DAT", conf_bytes("Main Board") + conf_bytes("Games"));
  dir.write("DESCS.TXT", crlf_lines({example_line("main board", "The main board")}));
  TmuxSession tmux(std::string(KESTO_BIN_DIR) + "/kestodm", {}, dir.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.wait_for("Enter SourceFile Drv:\\PATH\\FILENAME =>"));
  for (const char* answer : {"DESCS.TXT", "1", "20", "22", "60"}) {
    ASSERT_TRUE(tmux.send_text(answer));
    ASSERT_TRUE(tmux.send_keys({"Enter"}));
  }
  ASSERT_TRUE(tmux.wait_for("Found!"));
  ASSERT_TRUE(tmux.send_keys({"q"}));
  const std::string abort_line = std::string(27, ' ') + "Program KESTODM Aborting...";
  // The wait lasts 2 seconds.
  ASSERT_TRUE(tmux.wait_for(abort_line, 1.5)) << tmux.capture();
  std::vector<std::string> rows;
  std::istringstream pane(tmux.capture());
  for (std::string row; std::getline(pane, row);) rows.push_back(row);
  // In the working area, below "Found!" and a blank line, the key help still under it.
  ASSERT_GE(rows.size(), 20u);
  EXPECT_EQ(rows[17], abort_line) << tmux.capture();
  EXPECT_EQ(rows[19].find("Press the ENTER key to ACCEPT"), 9u) << tmux.capture();
  ASSERT_TRUE(tmux.wait_dead());
  EXPECT_EQ(tmux.exit_status(), 1);
  EXPECT_EQ(dir.read("KESTO.DAT"), conf_bytes("Main Board") + conf_bytes("Games"));
}

}  // namespace
}  // namespace kesto::testing
