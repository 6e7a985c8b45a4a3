// The real kestodm in a real terminal: the questions typed, a found
// conference taken with Enter, a closest match skipped with Esc; Ctrl+C, Q
// and a missing source.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/merge/kestodm_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kesto::testing {
namespace {

// Answers kestodm's questions in the pane (the source DESCS.TXT, names from
// column 1 for 20, descriptions from column 22 for 60) and waits for the
// first conference found.
::testing::AssertionResult answered_up_to_the_first_review(TmuxSession& tmux) {
  if (!tmux.started()) return ::testing::AssertionFailure() << "tmux did not start";
  if (!tmux.wait_for("Enter SourceFile Drv:\\PATH\\FILENAME =>"))
    return ::testing::AssertionFailure() << tmux.capture();
  for (const char* answer : {"DESCS.TXT", "1", "20", "22", "60"})
    if (!tmux.send_text(answer) || !tmux.send_keys({"Enter"})) return ::testing::AssertionFailure() << answer;
  if (!tmux.wait_for("Found!")) return ::testing::AssertionFailure() << tmux.capture();
  return ::testing::AssertionSuccess();
}

TEST(KestodmTerminal, ManualReviewTakesAFoundDescriptionWithEnter) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.write("KESTO.DAT", conf_bytes("Main Board") + conf_bytes("Games"));
  dir.write("DESCS.TXT", crlf_lines({example_line("main board", "The main board"), example_line("Ham", "Radio")}));
  TmuxSession tmux(std::string(KESTO_BIN_DIR) + "/kestodm", {}, dir.path());
  ASSERT_TRUE(answered_up_to_the_first_review(tmux));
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

// Ctrl+C while the review waits for a key: KESTO.TMP goes, the terminal is
// given back as it was, and the shell sees the status of an interrupt.
TEST(KestodmTerminal, CtrlCRemovesTheScratchFileAndGivesTheTerminalBack) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.write("KESTO.DAT", conf_bytes("Main Board") + conf_bytes("Games"));
  dir.write("DESCS.TXT", crlf_lines({example_line("main board", "The main board")}));
  // The pane's shell gets the Ctrl+C too: a trap keeps it going.
  const std::string command = "trap true INT; '" + std::string(KESTO_BIN_DIR) +
                              "/kestodm'; s=$?; echo; echo \"exit=$s\"; stty -a | tr ' ;' '\\n\\n' | "
                              "grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' '; echo modes";
  TmuxSession tmux(command, {}, dir.path());
  ASSERT_TRUE(answered_up_to_the_first_review(tmux));
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "KESTO.TMP"));
  ASSERT_TRUE(tmux.send_keys({"C-c"}));
  ASSERT_TRUE(tmux.wait_for("modes")) << tmux.capture();
  EXPECT_FALSE(tmux.alternate_on());
  const std::string pane = tmux.capture();
  EXPECT_NE(pane.find("exit=130"), std::string::npos) << pane;
  EXPECT_NE(pane.find("icanon echo modes"), std::string::npos) << pane;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KESTO.TMP"));
  EXPECT_EQ(dir.read("KESTO.DAT"), conf_bytes("Main Board") + conf_bytes("Games"));
}

// A source file that is not there: after the message, the abort and the
// cleared screen, the normal screen says what ended the run, with the file
// as the sysop typed it.
TEST(KestodmTerminal, MissingSourceFileIsToldOnTheNormalScreenAtTheEnd) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.write("KESTO.DAT", conf_bytes("Main Board"));
  std::filesystem::create_directories(dir.path() / "C" / "PCB");
  TmuxSession tmux(std::string(KESTO_BIN_DIR) + "/kestodm", {{"KESTO_DRIVE_C", (dir.path() / "C").string()}},
                   dir.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.wait_for("Enter SourceFile Drv:\\PATH\\FILENAME =>"));
  ASSERT_TRUE(tmux.send_text("C:\\PCB\\DESC.TXT"));
  ASSERT_TRUE(tmux.send_keys({"Enter"}));
  ASSERT_TRUE(tmux.wait_for("File Not Found...")) << tmux.capture();
  ASSERT_TRUE(tmux.send_keys({"Enter"}));  // ends the wait after the message
  ASSERT_TRUE(tmux.wait_for("Program KESTODM Aborting...")) << tmux.capture();
  ASSERT_TRUE(tmux.send_keys({"Enter"}));  // ends the wait before the screen clears
  ASSERT_TRUE(tmux.wait_dead()) << tmux.capture();
  EXPECT_EQ(tmux.exit_status(), 1);
  EXPECT_FALSE(tmux.alternate_on());
  // The line may go on over a second row; the rows, those scrolled off
  // the top too, are joined.
  std::string shown;
  std::istringstream rows(tmux.capture(false, true));
  for (std::string row; std::getline(rows, row);) shown += row;
  EXPECT_NE(shown.find("kestodm: opening C:\\PCB\\DESC.TXT -> "), std::string::npos) << shown;
  EXPECT_NE(shown.find("(error 53)"), std::string::npos) << shown;
}

// Ended with Q in the review: the abort line is on the screen while the
// program waits, before the screen clears.
TEST(KestodmTerminal, QShowsTheAbortLineDuringTheWait) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.write("KESTO.DAT", conf_bytes("Main Board") + conf_bytes("Games"));
  dir.write("DESCS.TXT", crlf_lines({example_line("main board", "The main board")}));
  TmuxSession tmux(std::string(KESTO_BIN_DIR) + "/kestodm", {}, dir.path());
  ASSERT_TRUE(answered_up_to_the_first_review(tmux));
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
