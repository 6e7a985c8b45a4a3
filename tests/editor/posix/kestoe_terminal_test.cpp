// The real kestoe in a real terminal at 80x25: the first screen as the
// scripted console holds it, F2 on a cell written to KESTO.DAT, Alt+X saving
// the settings, and the terminal given back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/editor/editor_fixture.h"
#include "tests/support/pane_capture.h"
#include "tests/support/tmux_session.h"
#include "tests/update/pcboard_tree.h"

namespace kesto::testing {
namespace {

class KestoeTerminal : public EditorTest {
 protected:
  void start(const TmuxSession::Environment& more = {}) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const std::string command = "'" + std::string(KESTO_BIN_DIR) +
                                "/kestoe'; s=$?; echo; echo \"exit=$s\"; stty -a | tr ' ;' '\\n\\n' | "
                                "grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' '; echo modes";
    // The 16 ANSI colours: the cells are checked against the PC-to-ANSI table.
    TmuxSession::Environment env{
        {"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}, {"KESTO_SOUND", "off"}, {"KESTO_COLORS", "16"}};
    env.insert(env.end(), more.begin(), more.end());
    tmux_ = std::make_unique<TmuxSession>(command, env, dir_.path());
    ASSERT_TRUE(tmux_->started());
    ASSERT_TRUE(tmux_->wait_for("F10=BoxColrs")) << tmux_->capture();
  }
  // Waits until record n of KESTO.DAT holds `bytes`.
  bool record_becomes(std::size_t n, const std::string& bytes) {
    for (int i = 0; i < 100; ++i) {
      const std::string dat = dir_.read("KESTO.DAT");
      if (dat.size() >= n * 126 && dat.substr((n - 1) * 126, 126) == bytes) return true;
      usleep(50'000);
    }
    return false;
  }
  void leave() {
    tmux_->send_keys({"M-x"});
    ASSERT_TRUE(tmux_->wait_for("modes")) << tmux_->capture();
    EXPECT_FALSE(tmux_->alternate_on());
    const std::string after = tmux_->capture();
    EXPECT_NE(after.find("exit=0"), std::string::npos) << after;
    EXPECT_NE(after.find("icanon echo modes"), std::string::npos) << after;
  }
  std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(KestoeTerminal, ShowsThePreviewSavesAndGivesTheTerminalBack) {
  run(Keys{});  // the same files on the scripted console
  const auto model = Snapshot::of(*console_);
  start();
  if (!tmux_) return;
  EXPECT_TRUE(tmux_->alternate_on());
  auto pane = parse_pane(tmux_->capture(true));
  ASSERT_GE(pane.size(), 24u);
  for (int r = 1; r <= 24; ++r) {
    if (r == 4 || r == 5) continue;  // the clock differs
    const auto& shown = pane[static_cast<std::size_t>(r - 1)];
    for (int c = 1; c <= kScreenCols; ++c) {
      SCOPED_TRACE("row " + std::to_string(r) + " col " + std::to_string(c));
      const std::string glyph = model.text(r, c, 1);
      const Cell& want = model.cell(r, c);
      if (static_cast<std::size_t>(c) > shown.size()) {  // tmux drops blanks at the end of a line
        EXPECT_EQ(glyph, " ");
        continue;
      }
      const ShownCell& cell = shown[static_cast<std::size_t>(c - 1)];
      EXPECT_EQ(cell.glyph, glyph);
      if (glyph == " " && want.bg == 0) continue;  // a blank on black may be sent as the default
      EXPECT_EQ(cell.fg, kPcToAnsi[want.fg & 7] + ((want.fg & 8) ? 8 : 0));
      EXPECT_EQ(cell.bg, kPcToAnsi[want.bg & 7]);
      EXPECT_EQ(cell.blink, want.fg >= 16);
    }
  }
  EXPECT_EQ(pane[3][1].glyph, " ");
  EXPECT_EQ(pane[3][2].glyph, "D");

  tmux_->send_keys({"F2"});  // conference 0's number colour 15 on 0 to 1 on 0
  Golden first = fixture_conferences()[0];
  first.colors[0] = 16;
  EXPECT_TRUE(record_becomes(1, golden(first)));
  leave();
  EXPECT_EQ(dir_.read("KESTO.CFG"), fixture_config());
}

// The window made smaller than 80 x 25 hides the screen behind the size
// notice: F2 and F4 sent then change no record; once the window is large
// again the screen is back and takes keys.
TEST_F(KestoeTerminal, KeysWhileTheWindowIsTooSmallChangeNoRecord) {
  start();
  if (!tmux_) return;
  const std::string before = dir_.read("KESTO.DAT");
  ASSERT_TRUE(tmux_->resize(70, 20));
  ASSERT_TRUE(tmux_->wait_for("Kesto needs a terminal")) << tmux_->capture();
  tmux_->send_keys({"F2", "F4", "Down", "F2"});
  ASSERT_TRUE(tmux_->resize(80, 25));
  ASSERT_TRUE(tmux_->wait_for("F10=BoxColrs")) << tmux_->capture();
  tmux_->send_keys({"F4"});  // seen: it reaches conference 0
  Golden first = fixture_conferences()[0];
  first.colors[0] = 241;
  EXPECT_TRUE(record_becomes(1, golden(first)));
  leave();
  EXPECT_TRUE(dir_.read("KESTO.DAT").substr(126) == before.substr(126)) << "a key sent while hidden changed a record";
}

// The nightly update shrinks KESTO.DAT (a new file renamed over it) between
// two edits: the second edit reaches the new file.
TEST_F(KestoeTerminal, AnEditAfterTheUpdateShrankTheFileReachesTheNewFile) {
  std::vector<Conference> listed;
  for (const auto& c : fixture_conferences()) listed.push_back({.name = c.name, .echo = std::to_string(c.net)});
  listed.resize(10);
  const auto drive = dir_.path() / "c";
  dir_.write("c/PCB/MAIN/CNAMES", cnames_text(listed));
  start();
  if (!tmux_) return;

  tmux_->send_keys({"F2"});
  Golden first = fixture_conferences()[0];
  first.colors[0] = 16;
  ASSERT_TRUE(record_becomes(1, golden(first)));

  const std::string update = "KESTO_DRIVE_C='" + drive.string() + "' '" + std::string(KESTO_BIN_DIR) +
                             "/kestou' < /dev/null > kestou.log 2>&1";
  ASSERT_EQ(std::system(update.c_str()), 0) << dir_.read("kestou.log");
  ASSERT_EQ(dir_.read("KESTO.DAT").size(), 10u * 126) << dir_.read("kestou.log");
  const std::string updated_second = record(2);

  tmux_->send_keys({"Down", "F2"});
  std::string second = updated_second;
  second[102] = 16;  // sysop's number colour 15 on 0 stepped to 1 on 0
  EXPECT_TRUE(record_becomes(2, second)) << "the edit went to the replaced file";
  leave();
  EXPECT_EQ(dir_.read("KESTO.DAT").size(), 10u * 126);
  EXPECT_EQ(record(1).substr(102, 2), std::string("\x10\x00", 2));
}

}  // namespace
}  // namespace kesto::testing
