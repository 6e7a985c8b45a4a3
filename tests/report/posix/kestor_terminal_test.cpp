// The real kestor in a real terminal, alone and started by kestou /R: its
// last screen is blank, so one line on the normal screen tells where the menu
// went; in line mode the log alone tells it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/scripted_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kesto::testing {
namespace {

void copy_sample_bbs(const TempDir& dir) {
  std::filesystem::copy(std::filesystem::path(KESTO_SOURCE_DIR) / "examples" / "bbs", dir.path(),
                        std::filesystem::copy_options::recursive);
}

// A program of the build run in the sample's folder in line mode: its log
// and exit status.
std::pair<std::string, int> run_in_line_mode(const TempDir& dir, const std::string& command) {
  const std::string line = "cd '" + dir.path().string() + "' && KESTO_DRIVE_C='" + (dir.path() / "C").string() + "' " +
                           KESTO_BIN_DIR + "/" + command + " </dev/null 2>&1";
  std::FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return {"(not started)", -1};
  std::string log;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) log.append(buffer, n);
  return {log, ::pclose(pipe)};
}

struct ProgramCase {
  const char* name;
  std::string command;  // below the build's bin folder (a path without blanks)
  bool updated_first;   // KESTO.DAT made by kestou beforehand
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class KestorTerminal : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(KestorTerminal, SaysWhereTheMenuWasWrittenOnceTheTerminalIsBack) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  copy_sample_bbs(dir);
  if (GetParam().updated_first) {
    ASSERT_EQ(run_in_line_mode(dir, "kestou").second, 0);
  }
  TmuxSession tmux(std::string(KESTO_BIN_DIR) + "/" + GetParam().command,
                   {{"KESTO_DRIVE_C", (dir.path() / "C").string()}}, dir.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.wait_dead(20));
  EXPECT_EQ(tmux.exit_status(), 0) << tmux.capture();
  EXPECT_FALSE(tmux.alternate_on());
  const auto bytes = std::filesystem::file_size(dir.path() / "C/PCB/GEN/CNFN");
  const std::string grouped = std::to_string(bytes / 1000) + "," + std::to_string(bytes % 1000 + 1000).substr(1);
  ASSERT_GE(bytes, 1000u);
  // With the lines that "Pane is dead" scrolled away.
  const std::string pane = tmux.capture(false, true);
  EXPECT_NE(pane.find("kestor: C:\\PCB\\GEN\\CNFN written (5 conferences, " + grouped + " bytes)\n"), std::string::npos)
      << pane;
}

INSTANTIATE_TEST_SUITE_P(Programs, KestorTerminal,
                         ::testing::Values(ProgramCase{"Kestor", "kestor", true},
                                           ProgramCase{"KestouR", "kestou /R", false}),
                         kesto::testing::CaseName());

// Line mode (a log) keeps to what the program writes on its screen.
TEST(KestorLineMode, LogEndsWithoutTheTerminalsLine) {
  TempDir dir;
  copy_sample_bbs(dir);
  const auto [log, status] = run_in_line_mode(dir, "kestou /R");
  EXPECT_EQ(status, 0) << log;
  EXPECT_NE(log.find(" Writing CNFN to => C:\\PCB\\GEN\\CNFN"), std::string::npos) << log;
  EXPECT_EQ(log.find("written ("), std::string::npos) << log;
}

}  // namespace
}  // namespace kesto::testing
