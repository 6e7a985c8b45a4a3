#include "viewer/ansi_export.h"

namespace kesto::viewer {
namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kClearHome = "\x1b[2J\x1b[1;1H";

// ANSI colour numbers of the PC colours 0-7 (the PC has blue where ANSI has red).
constexpr char kAnsiDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

// Bytes a terminal acts on instead of showing them: written as blanks, so
// that the file cannot move the cursor or start a sequence of its own.
constexpr bool acted_on(std::uint8_t ch) {
  return ch == 0 || (ch >= 7 && ch <= 15) || ch == 24 || ch == 26 || ch == 27 || ch == 127;
}

}  // namespace

AnsiExport::AnsiExport(Writer writer) : RenderedOutput(std::move(writer)) { out_ += kReset; }

void AnsiExport::set(Color color) {
  if (color == current_) return;
  current_ = color;
  if (color == kPlainColor) {
    out_ += kReset;
    return;
  }
  out_ += "\x1b[0";
  if (color.base_fg() >= 8) out_ += ";1";
  if (color.blinking()) out_ += ";5";
  out_ += ";3";
  out_ += kAnsiDigit[color.base_fg() & 7];
  out_ += ";4";
  out_ += kAnsiDigit[color.bg & 7];
  out_ += 'm';
}

void AnsiExport::render_line(std::span<const Cell> cells, bool after_clear) {
  if (after_clear) {
    set(kPlainColor);
    out_ += kClearHome;
  }
  for (const Cell& cell : cells) {
    set(cell.color());
    out_ += acted_on(cell.ch) ? ' ' : static_cast<char>(cell.ch);
  }
  // A line end in a colour would paint the next row's background on scrolling.
  set(kPlainColor);
  out_ += "\r\n";
}

void AnsiExport::render_end() { out_ += kReset; }

}  // namespace kesto::viewer
