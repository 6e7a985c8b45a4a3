// The terminal backend in a real terminal: the demo program runs in tmux at
// 80x25; the pane must show what the program's screen model holds, keys sent
// to it must decode to PC keys, and the terminal must be back to normal after
// the program ends or is killed.
#include <signal.h>

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shared/console/console.h"
#include "tests/support/pane_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kesto {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using testing::kPcToAnsi;
using ::testing::Not;
using testing::parse_pane;
using testing::TmuxSession;

// The demo's dump of its model: per row a text line and a line of "fg,bg".
struct ModelRow {
  std::vector<std::string> glyphs;
  std::vector<std::pair<int, int>> colors;
};

std::vector<ModelRow> read_dump(const std::string& path) {
  std::ifstream in(path);
  std::vector<ModelRow> rows;
  std::string text, colors;
  while (std::getline(in, text) && std::getline(in, colors)) {
    ModelRow row;
    auto cells = parse_pane(text);
    for (const auto& cell : cells.front()) row.glyphs.push_back(cell.glyph);
    std::istringstream c(colors);
    for (std::string pair; c >> pair;) {
      auto comma = pair.find(',');
      row.colors.emplace_back(std::stoi(pair.substr(0, comma)), std::stoi(pair.substr(comma + 1)));
    }
    rows.push_back(row);
  }
  return rows;
}

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override { start(80, 25); }

  void start(int width, int height, const std::string& ready = "Press keys; q ends.") {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    dump_ = (dir_.path() / "model.txt").string();
    // After the program, the shell reports its exit status and the terminal
    // modes, below a blank line that tmux's "Pane is dead" may scroll away.
    std::string command = "'" + std::string(KESTO_TOOL_DIR) + "/kesto_console_demo' '" + dump_ +
                          "'; s=$?; echo; echo \"exit=$s\"; stty -a | tr ' ;' '\\n\\n' | "
                          "grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' '; echo modes";
    session_ = std::make_unique<TmuxSession>(
        command, TmuxSession::Environment{{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}, {"KESTO_COLORS", "16"}},
        dir_.path(), width, height);
    ASSERT_TRUE(session_->started());
    ASSERT_TRUE(session_->wait_for(ready)) << session_->capture();
  }

  std::vector<std::string> pane_lines() {
    std::vector<std::string> lines;
    std::istringstream in(session_->capture());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The terminal is back: normal screen, line editing and echo on.
  void expect_restored(const std::string& exit_line) {
    ASSERT_TRUE(session_->wait_for("modes")) << session_->capture();
    EXPECT_FALSE(session_->alternate_on());
    std::string pane = session_->capture();
    EXPECT_THAT(pane, HasSubstr(exit_line));
    EXPECT_THAT(pane, HasSubstr("icanon echo modes"));
  }

  testing::TempDir dir_;
  std::string dump_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(Terminal, ShowsTheModelsCharactersAndColours) {
  EXPECT_TRUE(session_->alternate_on());
  auto model = read_dump(dump_);
  ASSERT_EQ(model.size(), 25u);
  auto pane = parse_pane(session_->capture(true));
  ASSERT_GE(pane.size(), 25u);
  for (int r = 0; r < 10; ++r) {  // the drawn rows, above the key band
    const auto& shown = pane[static_cast<std::size_t>(r)];
    for (int c = 0; c < kScreenCols; ++c) {
      const auto& want_glyph = model[static_cast<std::size_t>(r)].glyphs[static_cast<std::size_t>(c)];
      auto [fg, bg] = model[static_cast<std::size_t>(r)].colors[static_cast<std::size_t>(c)];
      // tmux drops the blanks at the end of a line.
      if (static_cast<std::size_t>(c) >= shown.size()) {
        EXPECT_EQ(want_glyph, " ") << "row " << r + 1 << " col " << c + 1;
        continue;
      }
      const auto& cell = shown[static_cast<std::size_t>(c)];
      SCOPED_TRACE("row " + std::to_string(r + 1) + " col " + std::to_string(c + 1));
      EXPECT_EQ(cell.glyph, want_glyph);
      if (want_glyph == " " && bg == 0) continue;  // a blank on black may be sent as the default
      EXPECT_EQ(cell.fg, kPcToAnsi[fg & 7] + ((fg & 8) ? 8 : 0));
      EXPECT_EQ(cell.bg, kPcToAnsi[bg & 7]);
      EXPECT_EQ(cell.blink, fg >= 16);
    }
  }
  // The pieces the test is about, named.
  EXPECT_EQ(pane[3][6].glyph, "►");
  EXPECT_EQ(pane[3][6].fg, 9);  // light red
  EXPECT_EQ(pane[2][4].glyph, "┌");
  EXPECT_EQ(pane[7][4].glyph, "B");
  EXPECT_TRUE(pane[7][4].blink);
  EXPECT_EQ(pane[7][10].fg, 3);  // brown on dark yellow
}

// What scrolls at the bottom row is on the terminal while the program waits,
// not only once the wait is over.
TEST_F(Terminal, AScrollAtTheLastRowShowsBeforeATimedWait) {
  ASSERT_TRUE(session_->send_keys({"w"}));
  ASSERT_TRUE(session_->wait_for("scrolled twice, now waiting")) << session_->capture();
  const std::vector<std::string> lines = pane_lines();
  ASSERT_GE(lines.size(), 24u);
  EXPECT_EQ(lines[22], "written on row 25");
  EXPECT_EQ(lines[23], "scrolled twice, now waiting");
  EXPECT_THAT(lines[0], Not(HasSubstr("Kesto console demo")));  // the top row went up and away
  ASSERT_TRUE(session_->send_keys({"x"}));  // ends the wait
  ASSERT_TRUE(session_->send_keys({"q"}));
  expect_restored("exit=0");
}

TEST_F(Terminal, KeysDecodeToPcKeys) {
  session_->send_keys({"F1", "M-x", "Up", "Left", "Home", "End", "PPage", "NPage", "F5"});
  ASSERT_TRUE(session_->wait_for("key 0 63")) << session_->capture();
  session_->send_keys({"Escape"});
  ASSERT_TRUE(session_->wait_for("key 27")) << session_->capture();
  session_->send_text("é");
  ASSERT_TRUE(session_->wait_for("key 130")) << session_->capture();
  session_->send_keys({"M-0"});
  ASSERT_TRUE(session_->wait_for("key 0 68")) << session_->capture();
  auto lines = pane_lines();
  std::vector<std::string> band(lines.begin() + 11, lines.begin() + 23);
  EXPECT_THAT(band, ::testing::ElementsAre("key 0 59", "key 0 45", "key 0 72", "key 0 75", "key 0 71", "key 0 79",
                                           "key 0 73", "key 0 81", "key 0 63", "key 27", "key 130", "key 0 68"));
  session_->send_keys({"q"});
  expect_restored("exit=0");
  // The last screen stays readable on the normal screen, as on DOS.
  EXPECT_THAT(session_->capture(), HasSubstr("key 0 68\n"));
}

TEST_F(Terminal, HandsTheTerminalBackWhileSuspended) {
  session_->send_keys({"s"});
  ASSERT_TRUE(session_->wait_for("suspended, type a line:")) << session_->capture();
  EXPECT_FALSE(session_->alternate_on());
  session_->send_text("hello");
  ASSERT_TRUE(session_->wait_for("type a line: hello")) << session_->capture();  // echoed again
  session_->send_keys({"Enter"});
  ASSERT_TRUE(session_->wait_for("Press keys; q ends.")) << session_->capture();
  EXPECT_TRUE(session_->alternate_on());
  session_->send_keys({"F1"});
  EXPECT_TRUE(session_->wait_for("key 0 59")) << session_->capture();
}

TEST_F(Terminal, IsRestoredWhenTheProgramIsKilled) {
  pid_t pid = 0;
  for (const auto& line : pane_lines())
    if (line.rfind("pid ", 0) == 0) pid = static_cast<pid_t>(std::stol(line.substr(4)));
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  expect_restored("exit=143");
}

class SmallTerminal : public Terminal {
 protected:
  void SetUp() override { start(70, 20, "Kesto needs a terminal"); }
};

TEST_F(SmallTerminal, ShowsANoticeUntilTheWindowIsLargeEnough) {
  auto notice = session_->capture();
  EXPECT_THAT(notice, HasSubstr("Kesto needs a terminal of at least 80 x 25 characters; this one is 70\nx 20."));
  ASSERT_TRUE(session_->resize(80, 25));
  ASSERT_TRUE(session_->wait_for("Press keys; q ends.")) << session_->capture();
  auto lines = pane_lines();
  EXPECT_EQ(lines[0], " Kesto console demo");
  EXPECT_THAT(session_->capture(), Not(HasSubstr("Kesto needs")));
}

}  // namespace
}  // namespace kesto
