/*
 * Turns the terminal's terminfo entry into the byte strings the backend sends.
 * load_terminal_strings reads the capabilities and picks a colour depth; move and color then build
 * each sequence on first use and keep it for later frames. Loading fails without a cursor move,
 * while other missing strings are left empty. setupterm has to run first, since the other terminfo
 * calls work on the terminal it sets up.
 */
#include "shared/console/posix/terminfo.h"

// Only this file sees terminfo's names (term.h defines many short macros).
#include <curses.h>
#include <term.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace kesto {
namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to
// ANSI order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string capability(const char* name) {
  char* s = tigetstr(name);
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability; both become empty.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

std::string with_params(const std::string& format, int a, int b = 0) {
  if (format.empty()) return {};
  char* s = tiparm(format.c_str(), a, b);
  // Copied at once, because tiparm may reuse its buffer on the next call.
  return s ? std::string(s) : std::string();
}

// xterm's 256-colour index `index` (16-255) as RGB.
Rgb xterm_color(int index) {
  if (index >= 232) {
    // The grey ramp: 232 gives 8 and 255 gives 238.
    auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  constexpr std::uint8_t kLevels[6] = {0, 95, 135, 175, 215, 255};
  // The cube index is 36 * red + 6 * green + blue: 196 leaves 180, so levels 5, 0, 0, which is
  // pure red.
  const int cube = index - 16;
  return {kLevels[cube / 36], kLevels[cube / 6 % 6], kLevels[cube % 6]};
}

std::string direct_color(int sgr, Rgb c) {
  return "\x1b[" + std::to_string(sgr) + ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" +
         std::to_string(c.b) + "m";
}

// The sequence for foreground `fg` (0-15) and background `bg` (0-7), after
// attributes off (and blink on).
std::string color_sequence(ColorDepth depth, int fg, int bg, int colors, const std::string& setaf,
                           const std::string& setab, const std::string& bold) {
  const Rgb fore = kVgaPalette[static_cast<std::size_t>(fg)], back = kVgaPalette[static_cast<std::size_t>(bg)];
  switch (depth) {
    case ColorDepth::kDirect: return direct_color(38, fore) + direct_color(48, back);
    case ColorDepth::kIndexed256: {
      // Once for the sixteen colours, not for each of the pairs.
      static const std::array<int, 16> kNearest = [] {
        std::array<int, 16> nearest{};
        for (std::size_t i = 0; i < nearest.size(); ++i) nearest[i] = nearest_256_color(kVgaPalette[i]);
        return nearest;
      }();
      return with_params(setaf, kNearest[static_cast<std::size_t>(fg)]) +
             with_params(setab, kNearest[static_cast<std::size_t>(bg)]);
    }
    case ColorDepth::kAnsi16: break;
  }
  const bool bright = fg >= 8;
  // Foreground 12 has low bits 4, ANSI 1: it is sent as 9 with 16 colours, or as bold and 1 with
  // fewer.
  int ansi_fg = kPcToAnsi[fg & 7];
  std::string s;
  if (bright && colors >= 16)
    ansi_fg += 8;
  else if (bright)
    s += bold;
  return s + with_params(setaf, ansi_fg) + with_params(setab, kPcToAnsi[bg]);
}

}  // namespace

ColorDepth choose_color_depth(const char* colorterm, const char* kesto_colors, int terminfo_colors) {
  // KESTO_COLORS=16 is tested first, so it overrides both COLORTERM and the terminfo count.
  if (kesto_colors && std::strcmp(kesto_colors, "16") == 0) return ColorDepth::kAnsi16;
  if (colorterm && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
    return ColorDepth::kDirect;
  return terminfo_colors >= 256 ? ColorDepth::kIndexed256 : ColorDepth::kAnsi16;
}

int nearest_256_color(Rgb color) {
  int best = 16;
  long best_distance = -1;
  // Starts at 16, as terminals differ in the RGB of the first sixteen. 170, 0, 0 gives 124 (175,
  // 0, 0) at distance 25; on a tie the lower index stays.
  for (int index = 16; index < 256; ++index) {
    const Rgb c = xterm_color(index);
    const long dr = c.r - color.r, dg = c.g - color.g, db = c.b - color.b;
    const long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = index;
      best_distance = distance;
    }
  }
  return best;
}

const std::string& TerminalStrings::move(std::size_t cell) const {
  std::optional<std::string>& made = moves_[cell];
  // Cells count from 0 along the rows, so cell kScreenCols is row 1, column 0; cup takes both from
  // 0.
  if (!made) made = with_params(cup_, static_cast<int>(cell / kScreenCols), static_cast<int>(cell % kScreenCols));
  return *made;
}

const std::string& TerminalStrings::color(std::size_t index) const {
  std::optional<std::string>& made = color_codes_[index];
  if (!made) {
    const auto fg = static_cast<int>(index / 8), bg = static_cast<int>(index % 8);
    // Index 161 is fg 20, bg 1: 20 is at least 16, so it blinks, and its colour is 4. sgr0 comes
    // first, or bold and blink of the previous cell would carry over.
    made = sgr0_ + (fg >= 16 ? blink_ : "") + color_sequence(depth_, fg & 15, bg, colors_, setaf_, setab_, bold_);
  }
  return *made;
}

std::optional<TerminalStrings> load_terminal_strings(int fd) {
  // Without a place for the error, setupterm would print a message and exit the process.
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return std::nullopt;
  TerminalStrings t;
  t.cup_ = capability("cup");
  if (t.cup_.empty()) return std::nullopt;

  t.sgr0_ = capability("sgr0");
  std::string clear = capability("clear");
  std::string smcup = capability("smcup"), rmcup = capability("rmcup");
  t.hide_cursor = capability("civis");
  t.show_cursor = capability("cnorm");
  // Attributes go off before the clear, since some terminals fill cleared cells with the current
  // background.
  t.enter = smcup + t.sgr0_ + clear;
  t.clear = t.sgr0_ + clear;
  // Without an alternate screen, leave a clean window rather than our screen.
  t.leave = t.sgr0_ + t.show_cursor + (rmcup.empty() ? clear : rmcup);
  t.setaf_ = capability("setaf");
  t.setab_ = capability("setab");
  t.bold_ = capability("bold");
  // Negative when the entry has no colour count, which then counts as fewer than 16.
  t.colors_ = tigetnum("colors");
  t.blink_ = capability("blink");
  t.depth_ = choose_color_depth(std::getenv("COLORTERM"), std::getenv("KESTO_COLORS"), t.colors_);
  // The last cell can be written without scrolling when the cursor waits at the margin (xenl) or
  // the terminal does not wrap (no am).
  t.safe_last_cell = tigetflag("xenl") > 0 || tigetflag("am") <= 0;
  return t;
}

}  // namespace kesto
