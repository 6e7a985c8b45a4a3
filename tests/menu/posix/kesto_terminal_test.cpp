// The real kesto in a real terminal, starting real programs beside it.
#include <signal.h>
#include <string.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/report/report_harness.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kesto::menu::testing {
namespace {

using kesto::testing::TempDir;
using kesto::testing::TmuxSession;
namespace fs = std::filesystem;

const fs::path kBin = KESTO_BIN_DIR;
const std::string kTitle = "Kesto CNFN MENU'ING SYSTEM";
const std::string kPrompt = "Enter the Letter Corresponding to the Function you wish to Perform:";

// The pane's rows, one string each.
std::vector<std::string> pane_rows(const TmuxSession& tmux) {
  std::vector<std::string> rows;
  std::istringstream in(tmux.capture());
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

// The menu is on the screen as drawn from a cleared one: its title and prompt
// where they belong, and nothing on the rows below the prompt.
bool shows_clean_menu(const TmuxSession& tmux) {
  auto rows = pane_rows(tmux);
  if (rows.size() < 25 || rows[1].find(kTitle) != 24 || rows[17].find(kPrompt) != 6) return false;
  for (std::size_t row = 18; row < rows.size(); ++row)
    if (rows[row].find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

// The menu drawn again with what the last program did at row 22, column 7.
bool shows_menu_saying(const TmuxSession& tmux, const std::string& said) {
  auto rows = pane_rows(tmux);
  return rows.size() >= 25 && rows[1].find(kTitle) == 24 && rows[17].find(kPrompt) == 6 &&
         rows[21].find(said) == 6;
}

template <typename Shown>
bool wait_shown(double seconds, Shown shown) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!shown()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

bool wait_clean_menu(const TmuxSession& tmux, double seconds = 10) {
  return wait_shown(seconds, [&] { return shows_clean_menu(tmux); });
}

bool wait_menu_saying(const TmuxSession& tmux, const std::string& said, double seconds = 10) {
  return wait_shown(seconds, [&] { return shows_menu_saying(tmux, said); });
}

// A folder holding a copy of kesto (its own folder is where it looks for
// the programs it starts) and only the programs given, as links.
struct MenuFolder {
  explicit MenuFolder(const std::vector<std::pair<std::string, fs::path>>& programs) {
    fs::create_directory(bin);
    fs::copy_file(kBin / "kesto", bin / "kesto");
    for (const auto& [name, target] : programs) fs::create_symlink(target, bin / name);
  }
  TempDir dir;
  fs::path bin = dir.path() / "bin";
};

TEST(KestoTerminal, ReportWithLevelTenWritesCnfn10AndComesBackToACleanMenu) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  report::testing::Bbs bbs;
  bbs.conferences = {report::testing::conference("Main Board", 12), report::testing::conference("Chat", 3)};
  bbs.write_files();
  TmuxSession tmux((kBin / "kesto").string(), {{"KESTO_DRIVE_C", (bbs.dir.path() / "C").string()}}, bbs.dir.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(wait_clean_menu(tmux)) << tmux.capture();
  ASSERT_TRUE(tmux.send_text("r"));
  ASSERT_TRUE(tmux.wait_for("Enter Security Level for CNFNxx, or <ENTER> for regular CNFN: ?"));
  ASSERT_TRUE(tmux.send_text("10"));
  ASSERT_TRUE(tmux.send_keys({"Enter"}));
  // What kestor did is said on the menu it comes back to.
  ASSERT_TRUE(wait_menu_saying(tmux, "kestor: C:\\PCB\\GEN\\CNFN10 written (2 conferences, ")) << tmux.capture();
  EXPECT_TRUE(fs::exists(bbs.display_path("CNFN10")));
  EXPECT_NE(bbs.display("CNFN10").find("Main Board"), std::string::npos);
  EXPECT_FALSE(fs::exists(bbs.display_path("CNFN")));
  ASSERT_TRUE(tmux.send_text("X"));
  ASSERT_TRUE(tmux.wait_dead());
  EXPECT_EQ(tmux.exit_status(), 0);
}

TEST(KestoTerminal, MissingProgramIsSaidUntilTheNextKeyWhichActs) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  MenuFolder folder({{"kestoc", kBin / "kestoc"}});
  TmuxSession tmux((folder.bin / "kesto").string(), {}, folder.dir.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(wait_clean_menu(tmux)) << tmux.capture();
  ASSERT_TRUE(tmux.send_text("u"));
  ASSERT_TRUE(tmux.wait_for("Could not start kestou: No such file or directory")) << tmux.capture();
  EXPECT_EQ(pane_rows(tmux).at(21).find("Could not start kestou"), 6u);
  EXPECT_TRUE(tmux.alternate_on());
  ASSERT_TRUE(tmux.send_text("x"));  // leaves the menu at once
  ASSERT_TRUE(tmux.wait_dead()) << tmux.capture();
  EXPECT_EQ(tmux.exit_status(), 0);
  EXPECT_FALSE(fs::exists(folder.dir.path() / "KESTO.CFG"));  // kestoc never ran
}

// kestou finds no settings: its own line comes back with the menu, and X
// right after it ends the menu.
TEST(KestoTerminal, UpdateWithoutSettingsSaysKestousErrorUntilTheNextKey) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  MenuFolder folder({{"kestou", kBin / "kestou"}});
  TmuxSession tmux((folder.bin / "kesto").string(), {}, folder.dir.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(wait_clean_menu(tmux)) << tmux.capture();
  ASSERT_TRUE(tmux.send_text("u"));
  ASSERT_TRUE(tmux.wait_for("KESTOU: Error! No ConFiGuration File Found...")) << tmux.capture();
  ASSERT_TRUE(tmux.send_keys({"Enter"}));  // kestou's own wait for a key
  ASSERT_TRUE(wait_menu_saying(tmux, "kestou: ")) << tmux.capture();
  const auto rows = pane_rows(tmux);
  const std::string said = rows.at(21) + rows.at(22) + rows.at(23);  // a long host path goes on below
  EXPECT_NE(said.find("KESTO.CFG"), std::string::npos) << said;
  EXPECT_NE(said.find("(error 53)"), std::string::npos) << said;
  ASSERT_TRUE(tmux.send_text("X"));
  ASSERT_TRUE(tmux.wait_dead()) << tmux.capture();
  EXPECT_EQ(tmux.exit_status(), 0);
  EXPECT_FALSE(tmux.alternate_on());
}

// The child waits for a key with the terminal as the sysop had it; the
// window is resized while it runs, then Ctrl+C ends the child only.
TEST(KestoTerminal, CtrlCEndsTheProgramNotTheMenuAndXRestoresTheTerminal) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  MenuFolder folder({{"kestoe", fs::path(KESTO_TOOL_DIR) / "kesto_key_waiter"}});
  // The pane's shell gets the Ctrl+C too: a trap keeps it going, as an
  // interactive shell would, and leaves the default action to its children.
  TmuxSession tmux("trap true INT; stty -g > before.txt; " + (folder.bin / "kesto").string() + "; stty -g > after.txt",
                   {}, folder.dir.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(wait_clean_menu(tmux)) << tmux.capture();
  ASSERT_TRUE(tmux.send_text("E"));
  ASSERT_TRUE(tmux.wait_for("waiting for a key (pid ")) << tmux.capture();
  EXPECT_FALSE(tmux.alternate_on());  // the terminal handed over

  ASSERT_TRUE(tmux.resize(100, 30));
  ASSERT_TRUE(tmux.resize(80, 25));

  ASSERT_TRUE(tmux.send_keys({"C-c"}));
  ASSERT_TRUE(tmux.wait_for("kestoe ended by signal 2 (Interrupt)")) << tmux.capture();
  EXPECT_TRUE(tmux.alternate_on());
  EXPECT_FALSE(tmux.pane_dead());
  ASSERT_TRUE(tmux.send_text("X"));
  ASSERT_TRUE(tmux.wait_dead()) << tmux.capture();
  EXPECT_EQ(tmux.exit_status(), 0);
  EXPECT_FALSE(tmux.alternate_on());
  EXPECT_EQ(folder.dir.read("after.txt"), folder.dir.read("before.txt"));
  EXPECT_FALSE(folder.dir.read("before.txt").empty());
}

// SIGTERM or SIGHUP sent to the menu alone while a program runs: the program
// gets it too, and the menu ends by it only after the program has ended, so
// that nothing is left drawing on the terminal.
class KestoSignalled : public ::testing::TestWithParam<int> {};

TEST_P(KestoSignalled, PassesTheSignalOnAndEndsOnlyAfterTheProgram) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const int sig = GetParam();
  MenuFolder folder({{"kestoe", fs::path(KESTO_TOOL_DIR) / "kesto_key_waiter"}});
  TmuxSession tmux((folder.bin / "kesto").string(), {}, folder.dir.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(wait_clean_menu(tmux)) << tmux.capture();
  ASSERT_TRUE(tmux.send_text("E"));
  ASSERT_TRUE(tmux.wait_for("waiting for a key (pid ")) << tmux.capture();
  const std::string pane = tmux.capture();
  const auto parent = pane.find(", parent ");
  ASSERT_NE(parent, std::string::npos) << pane;
  const pid_t menu = static_cast<pid_t>(std::stol(pane.substr(parent + 9)));
  ASSERT_EQ(::kill(menu, sig), 0);

  const std::string got = "got signal " + std::to_string(sig);
  ASSERT_TRUE(tmux.wait_for(got)) << tmux.capture();
  EXPECT_FALSE(tmux.pane_dead());  // the menu waits for its program
  ASSERT_TRUE(tmux.send_keys({"Enter"}));  // the program ends
  ASSERT_TRUE(tmux.wait_dead()) << tmux.capture();
  EXPECT_EQ(tmux.exit_status(), 128 + sig);
  EXPECT_FALSE(tmux.alternate_on());
  EXPECT_EQ(folder.dir.read("signals.txt"), got + "\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, KestoSignalled, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& param) { return std::string(sigabbrev_np(param.param)); });

// Ctrl+Z in a shell with job control while a program runs: the shell gets
// the terminal back only once the program has stopped (it takes its time to
// give the terminal back first), and fg gives it back to both.
TEST(KestoTerminal, StoppedAndContinuedWithItsProgram) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  MenuFolder folder({{"kestou", fs::path(KESTO_TOOL_DIR) / "kesto_key_waiter"}});
  TmuxSession tmux("env -i TERM=tmux-256color PATH=/usr/bin:/bin PS1='$ ' bash --norc --noprofile -i", {},
                   folder.dir.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.wait_for("$"));
  ASSERT_TRUE(tmux.send_text("bin/kesto"));
  ASSERT_TRUE(tmux.send_keys({"Enter"}));
  ASSERT_TRUE(wait_clean_menu(tmux)) << tmux.capture();
  ASSERT_TRUE(tmux.send_text("U"));
  ASSERT_TRUE(tmux.wait_for("waiting for a key")) << tmux.capture();
  ASSERT_TRUE(tmux.send_keys({"C-z"}));
  ASSERT_TRUE(tmux.wait_for("Stopped")) << tmux.capture();
  ASSERT_TRUE(tmux.resize(100, 30));
  ASSERT_TRUE(tmux.send_text("fg"));
  ASSERT_TRUE(tmux.send_keys({"Enter"}));
  ASSERT_TRUE(tmux.resize(80, 25));
  ASSERT_TRUE(tmux.wait_for("continued")) << tmux.capture();
  ASSERT_TRUE(tmux.send_keys({"Enter"}));
  ASSERT_TRUE(wait_clean_menu(tmux)) << tmux.capture();
  ASSERT_TRUE(tmux.send_text("X"));
  ASSERT_TRUE(tmux.wait_for("$ fg")) << tmux.capture();  // the normal screen again
  ASSERT_TRUE(tmux.send_text("echo menu ended $?"));
  ASSERT_TRUE(tmux.send_keys({"Enter"}));
  EXPECT_TRUE(tmux.wait_for("menu ended 0")) << tmux.capture();
  ASSERT_TRUE(tmux.send_text("exit"));
  ASSERT_TRUE(tmux.send_keys({"Enter"}));
  EXPECT_TRUE(tmux.wait_dead());
}

}  // namespace
}  // namespace kesto::menu::testing
