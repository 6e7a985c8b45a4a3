// The real kestodm in a real terminal: the questions typed, a found
// conference taken with Enter, a closest match skipped with Esc.
#include <gtest/gtest.h>

#include <string>

#include "tests/merge/kestodm_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kesto::testing {
namespace {

TEST(KestodmTerminal, ManualReviewTakesAFoundDescriptionWithEnter) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.write("KESTO.DAT", conf_bytes("Main Board") + conf_bytes("Games"));
  dir.write("DESCS.TXT", crlf_lines({example_line("main board", "The main board"), example_line("Ham", "Radio")}));
  TmuxSession tmux(std::string(KESTO_BIN_DIR) + "/kestodm", {}, dir.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.wait_for("Enter SourceFile Drv:\\PATH\\FILENAME =>"));
  for (const char* answer : {"DESCS.TXT", "1", "20", "22", "60"}) {
    ASSERT_TRUE(tmux.send_text(answer));
    ASSERT_TRUE(tmux.send_keys({"Enter"}));
  }
  ASSERT_TRUE(tmux.wait_for("Found!"));
  EXPECT_NE(tmux.capture().find("Press the ENTER key to ACCEPT a Displayed Description if Correct"), std::string::npos);
  ASSERT_TRUE(tmux.send_keys({"F7"}));  // not A
  ASSERT_TRUE(tmux.send_keys({"Enter"}));
  ASSERT_TRUE(tmux.wait_for("Closest Match!"));
  // One 77-character record for each source line while the program runs.
  EXPECT_EQ(dir.read("KESTO.TMP"), padded("The main board", 77) + padded("Radio", 77));
  // Taken over before the program waits again.
  EXPECT_EQ(dir.read("KESTO.DAT").substr(0, 126), with_desc(conf_bytes("Main Board"), "The main board"));
  ASSERT_TRUE(tmux.send_keys({"Escape"}));
  ASSERT_TRUE(tmux.wait_dead());
  EXPECT_EQ(tmux.exit_status(), 0) << tmux.capture();
  EXPECT_NE(tmux.capture(false, true).find("KESTODM: Matches Found:  1"), std::string::npos)
      << tmux.capture(false, true);
  EXPECT_EQ(dir.read("KESTO.DAT"), with_desc(conf_bytes("Main Board"), "The main board") + conf_bytes("Games"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KESTO.TMP"));
}

}  // namespace
}  // namespace kesto::testing
