// The real kestoc in a real terminal: a first run creates the defaults and S
// saves them; the labels are in the PC's colours where the terminal has them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/config/kestoc_run.h"
#include "tests/support/scripted_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kesto::testing {
namespace {

// Runs the built program inside tmux and reads back what the terminal shows, so that real key
// input, drawing and colour choice are covered. Each test starts a session in its own temporary
// folder and waits for a known prompt before it types or captures. The colour cases vary only the
// environment and compare the escape sequences in front of one label. Without tmux the tests are
// skipped.
TEST(KestocTerminal, FirstRunCreatesAndSavesTheDefaults) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxSession tmux(std::string(KESTO_BIN_DIR) + "/kestoc", {}, dir.path());
  ASSERT_TRUE(tmux.started());
  EXPECT_TRUE(tmux.wait_for("KESTO Configuration Does Not Exist...CREATING..."));
  EXPECT_TRUE(tmux.wait_for("KESTO.NET File Not Found! CREATING IT..."));
  // Waiting for this prompt makes sure that the notices are over and the walk has begun before any
  // key is sent. It is an ASSERT because the keys below would mean nothing without it.
  ASSERT_TRUE(tmux.wait_for("NETWORK NUMBER TO EDIT (0 to Quit) =>"));
  EXPECT_NE(tmux.capture().find("Your BBS NAME goes Here!"), std::string::npos);
  // Twelve Enters keep the settings and the thirteenth leaves the network number.
  for (int field = 0; field < 13; ++field) ASSERT_TRUE(tmux.send_keys({"Enter"}));
  ASSERT_TRUE(tmux.wait_for("S)ave  C)hange or  Q)uit {NO SAVE}"));
  ASSERT_TRUE(tmux.send_text("S"));
  ASSERT_TRUE(tmux.wait_dead());
  EXPECT_EQ(tmux.exit_status(), 0) << "signal " << tmux.exit_signal() << "\n" << tmux.capture();
  EXPECT_EQ(dir.read("KESTO.CFG"), default_config_bytes());
  EXPECT_EQ(dir.read("KESTO.NET"), blank_net_bytes());
}

struct LabelColourCase {
  const char* name;
  TmuxSession::Environment env;
  std::string sgr;  // the attributes in force at the label, as tmux repeats them
};
void PrintTo(const LabelColourCase& c, std::ostream* os) { *os << c.name; }

class KestocLabelColour : public ::testing::TestWithParam<LabelColourCase> {};

// The SGR parameters written just before `text` in a `capture-pane -e` line.
std::string sgr_before(const std::string& line, const std::string& text) {
  // Walks backwards from the label over the sequences that touch it and puts each one's parameters
  // in front of those found so far. ESC[96m ESC[43m, without the space, gives 43 first and then
  // 96;43, the same as a single ESC[96;43m. A missing label returns a text that no case expects,
  // so the failure explains itself.
  std::size_t at = line.find(text);
  if (at == std::string::npos) return "(no " + text + ")";
  std::string params;
  // The shortest sequence, ESC [ m, has three characters.
  while (at >= 3 && line[at - 1] == 'm') {
    std::size_t start = line.rfind("\x1b[", at - 1);
    if (start == std::string::npos) break;
    std::string p = line.substr(start + 2, at - 1 - (start + 2));
    params = params.empty() ? p : p + ";" + params;
    at = start;
  }
  return params;
}

// "BBS-NAME/TITLE" is light cyan on brown.
TEST_P(KestocLabelColour, IsSentInTheTerminalsBestColours) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxSession tmux(std::string(KESTO_BIN_DIR) + "/kestoc", GetParam().env, dir.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.wait_for("NETWORK NUMBER TO EDIT (0 to Quit) =>"));
  std::istringstream pane(tmux.capture(true));
  std::string row;
  // Each pass overwrites row, so the second leaves screen row 2, where the label stands.
  for (int r = 0; r < 2; ++r) std::getline(pane, row);
  EXPECT_EQ(sgr_before(row, "BBS-NAME/TITLE"), GetParam().sgr) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, KestocLabelColour,
    ::testing::Values(
        LabelColourCase{"TrueColour",
                        {{"TERM", "tmux-256color"}, {"COLORTERM", "truecolor"}, {"KESTO_COLORS", ""}},
                        "38;2;85;255;255;48;2;170;85;0"},
        LabelColourCase{
            "Indexed256", {{"TERM", "tmux-256color"}, {"COLORTERM", ""}, {"KESTO_COLORS", ""}}, "38;5;87;48;5;130"},
        LabelColourCase{
            "AnsiWhenForced", {{"TERM", "tmux-256color"}, {"COLORTERM", "truecolor"}, {"KESTO_COLORS", "16"}}, "96;43"},
        LabelColourCase{"AnsiFallback", {{"TERM", "screen"}, {"COLORTERM", ""}, {"KESTO_COLORS", ""}}, "1;36;43"}),
    kesto::testing::CaseName());

}  // namespace
}  // namespace kesto::testing
