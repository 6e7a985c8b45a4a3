#include "shared/console/terminfo.h"

// Only this file sees terminfo's names (term.h defines many short macros).
#include <curses.h>
#include <term.h>

namespace kesto {
namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to
// ANSI order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// tigetstr answers null for an absent capability and (char*)-1 for a name that is no string
// capability. Both become empty, so callers need a single test.
std::string capability(const char* name) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

// tiparm returns a buffer that its next call may reuse, so the result is copied at once;
// color_sequence joins two of them.
std::string with_params(const std::string& format, int a, int b = 0) {
  if (format.empty()) return {};
  char* s = tiparm(format.c_str(), a, b);
  return s ? std::string(s) : std::string();
}

}  // namespace

std::optional<TerminalStrings> load_terminal_strings(int fd) {
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return std::nullopt;
  std::string cup = capability("cup");
  if (cup.empty()) return std::nullopt;

  TerminalStrings t;
  std::string sgr0 = capability("sgr0");
  std::string clear = capability("clear");
  std::string smcup = capability("smcup"), rmcup = capability("rmcup");
  t.hide_cursor = capability("civis");
  t.show_cursor = capability("cnorm");
  t.enter = smcup + sgr0 + clear;
  t.clear = sgr0 + clear;
  // Without an alternate screen, leave a clean window rather than our screen.
  t.leave = sgr0 + t.show_cursor + (rmcup.empty() ? clear : rmcup);
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenCols; ++c)
      t.move[static_cast<std::size_t>(r * kScreenCols + c)] = with_params(cup, r, c);

  std::string setaf = capability("setaf"), setab = capability("setab");
  std::string bold = capability("bold"), blink = capability("blink");
  int colors = tigetnum("colors");
  for (int fg = 0; fg < 32; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      int base = fg & 15;
      bool bright = base >= 8;
      int ansi_fg = kPcToAnsi[base & 7];
      std::string s = sgr0;
      if (bright && colors >= 16)
        ansi_fg += 8;
      else if (bright)
        s += bold;
      if (fg >= 16) s += blink;
      s += with_params(setaf, ansi_fg) + with_params(setab, kPcToAnsi[bg]);
      t.color[static_cast<std::size_t>(fg * 8 + bg)] = s;
    }
  }
  t.safe_last_cell = tigetflag("xenl") > 0 || tigetflag("am") <= 0;
  return t;
}

}  // namespace kesto
