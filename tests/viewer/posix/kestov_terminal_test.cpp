// kestov in a real terminal (tmux): the view of the sample BBS's menu and its
// keys, and the ANSI file played with cat giving the viewer's own screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shared/console/cp437.h"
#include "shared/console/scripted_console.h"
#include "tests/support/scripted_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tests/viewer/display_text.h"
#include "tests/viewer/sample_display.h"
#include "viewer/pager.h"
#include "viewer/terminal_view.h"

namespace kesto::viewer::testing {
namespace {

using kesto::testing::TempDir;
using kesto::testing::TmuxSession;

const std::string kKestov = std::string(KESTO_BIN_DIR) + "/kestov";

// A cell as the pane shows it: its character and PC colour.
struct PaneCell {
  std::string glyph = " ";
  Color color = kPlainColor;
  // A blank shows only its background.
  friend bool operator==(const PaneCell& a, const PaneCell& b) {
    if (a.glyph == " " && b.glyph == " ") return a.color.bg == b.color.bg;
    return a.glyph == b.glyph && a.color == b.color;
  }
  friend void PrintTo(const PaneCell& cell, std::ostream* os) {
    *os << "\"" << cell.glyph << "\" fg " << int(cell.color.fg) << " bg " << int(cell.color.bg);
  }
};

// PC colour numbers of the ANSI colours 0-7.
constexpr int kPcColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The rows of `capture-pane -e`: SGR sequences applied to the characters.
std::vector<std::vector<PaneCell>> pane_cells(const std::string& capture) {
  std::vector<std::vector<PaneCell>> rows(1);
  int fg = 7, bg = 0;
  bool bold = false, blink = false;
  for (std::size_t i = 0; i < capture.size();) {
    if (capture[i] == '\n') {
      rows.emplace_back();
      ++i;
    } else if (capture.compare(i, 2, "\x1b[") == 0) {
      std::size_t end = capture.find('m', i);
      std::string params = capture.substr(i + 2, end - i - 2);
      for (std::size_t at = 0; at <= params.size();) {
        std::size_t stop = params.find(';', at);
        if (stop == std::string::npos) stop = params.size();
        int p = params.empty() ? 0 : std::atoi(params.substr(at, stop - at).c_str());
        if (p == 0) fg = 7, bg = 0, bold = blink = false;
        if (p == 1) bold = true;
        if (p == 22) bold = false;
        if (p == 5) blink = true;
        if (p == 25) blink = false;
        if (p >= 30 && p <= 37) fg = kPcColor[p - 30];
        if (p == 39) fg = 7;
        if (p >= 40 && p <= 47) bg = kPcColor[p - 40];
        if (p == 49) bg = 0;
        if (p >= 90 && p <= 97) fg = kPcColor[p - 90] + 8;
        at = stop + 1;
      }
      i = end + 1;
    } else {
      std::size_t length = 1;
      decode_utf8(std::string_view(capture).substr(i), length);
      const int shown_fg = (bold && fg < 8 ? fg + 8 : fg) + (blink ? 16 : 0);
      rows.back().push_back(PaneCell{capture.substr(i, length), Color(shown_fg, bg)});
      i += length;
    }
  }
  return rows;
}

PaneCell pane_cell(const std::vector<std::vector<PaneCell>>& rows, int row, int col) {
  if (row > static_cast<int>(rows.size()) || col > static_cast<int>(rows[row - 1].size())) return {};
  return rows[row - 1][col - 1];
}

class SampleInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    dir_.write("CNFN", sample_display());
  }
  TempDir dir_;
};

TEST_F(SampleInTerminal, AnsiFilePlayedWithCatIsTheViewersLastScreen) {
  const std::string make = "'" + kKestov + "' --ansi menu.ans --date 12-24-26 --time 09:15 CNFN";
  ASSERT_EQ(std::system(make.c_str()), 0);
  // The pane's terminal is UTF-8: the file's code page 437 goes through iconv.
  TmuxSession tmux("iconv -f CP437 -t UTF-8 menu.ans; sleep 60", {}, dir_.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.wait_for("Join a conference with J and its number."));
  const auto pane = pane_cells(tmux.capture(true));

  ScriptedConsole viewer;
  viewer.push_extended(scan::kEnd);
  ScreenLines lines = interpret(dir_.read("CNFN"), kMacros);
  show_display(viewer, lines, "CNFN");

  ASSERT_EQ(viewer.text_at(2, 31, 20), "The Kesto Sample BBS");  // the summary page
  for (int row = 1; row <= kViewRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const PaneCell shown{viewer.text_at(row, col, 1), viewer.cell(row, col).color()};
      EXPECT_EQ(pane_cell(pane, row, col), shown) << "row " << row << " col " << col;
    }
  }
}

TEST_F(SampleInTerminal, ViewStopsAtTheMoreAndScrollsToTheEnd) {
  TmuxSession tmux("'" + kKestov + "' --date 12-24-26 --time 09:15 CNFN", {}, dir_.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.wait_for(" More? (any key) go on, (Q)uit")) << tmux.capture();
  std::string screen = tmux.capture();
  EXPECT_EQ(screen.rfind("┌───", 0), 0u) << screen;
  EXPECT_NE(screen.find("│ Date: 12-24-26          │ C O N F E R E N C E S │         Updated: 12/23/25 │"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("│  1 │Sysop Lounge │"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("S U M M A R Y"), std::string::npos) << screen;

  ASSERT_TRUE(tmux.send_keys({"Space"}));
  ASSERT_TRUE(tmux.wait_for("CNFN  lines 17-35 of 35 (end), (Q)uit")) << tmux.capture();
  EXPECT_NE(tmux.capture().find("C O N F E R E N C E S  S U M M A R Y"), std::string::npos);
  ASSERT_TRUE(tmux.send_keys({"Home"}));
  ASSERT_TRUE(tmux.wait_for("CNFN  lines 1-16 of 35, (Q)uit")) << tmux.capture();
  ASSERT_TRUE(tmux.send_keys({"q"}));
  ASSERT_TRUE(tmux.wait_dead());
  EXPECT_EQ(tmux.exit_status(), 0) << tmux.capture();
}

// Inputs without bound, viewed in a terminal to the end (End reads all the
// view takes): the view keeps its first lines and says the rest is not shown,
// and the process's peak memory stays small.
struct UnboundedCase {
  const char* name;
  std::string file;  // below the test's folder, or a device
};
void PrintTo(const UnboundedCase& c, std::ostream* os) { *os << c.name; }

class UnboundedInTerminal : public ::testing::TestWithParam<UnboundedCase> {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }
  TempDir dir_;
};

TEST_P(UnboundedInTerminal, KeepsTheFirstLinesInLittleMemory) {
  // 50 MB of empty lines, as a damaged export may hold.
  dir_.write("EMPTY", std::string(50 * 1024 * 1024, '\n'));
  const std::string command = "'" + std::string(KESTO_TOOL_DIR) + "/kesto_peak_memory' peak.txt '" + kKestov + "' '" +
                              GetParam().file + "'";
  TmuxSession tmux(command, {{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}}, dir_.path());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.wait_for("More?")) << tmux.capture();
  ASSERT_TRUE(tmux.send_keys({"End"}));
  ASSERT_TRUE(tmux.wait_for("lines 199977-200000, the rest is not shown")) << tmux.capture();
  ASSERT_TRUE(tmux.send_keys({"q"}));
  ASSERT_TRUE(tmux.wait_dead()) << tmux.capture();
  EXPECT_EQ(tmux.exit_status(), 0);
  const long peak_kb = std::atol(dir_.read("peak.txt").c_str());
  // 200,000 lines of 80 cells at most: 48 MB, and far less for empty ones;
  // AddressSanitizer's own bookkeeping about doubles what a run takes.
#if defined(__SANITIZE_ADDRESS__)
  constexpr long kMostKb = 2 * 96 * 1024;
#else
  constexpr long kMostKb = 96 * 1024;
#endif
  EXPECT_GT(peak_kb, 0);
  EXPECT_LT(peak_kb, kMostKb) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, UnboundedInTerminal,
                         ::testing::Values(UnboundedCase{"FiftyMegabytesOfEmptyLines", "EMPTY"},
                                           UnboundedCase{"DeviceThatNeverEnds", "/dev/zero"}),
                         kesto::testing::CaseName());

}  // namespace
}  // namespace kesto::viewer::testing
