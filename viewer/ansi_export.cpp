#include "viewer/ansi_export.h"

namespace kesto::viewer {
namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kClearHome = "\x1b[2J\x1b[1;1H";
// The longest colour sequence, "\x1b[0;1;5;37;47m", and its character.
constexpr std::size_t kMostPerCell = 15;

// ANSI colour numbers of the PC colours 0-7 (the PC has blue where ANSI has red).
constexpr char kAnsiDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

// Bytes a terminal acts on instead of showing them: written as blanks, so
// that the file cannot move the cursor or start a sequence of its own.
constexpr bool acted_on(std::uint8_t ch) {
  return ch == 0 || (ch >= 7 && ch <= 15) || ch == 24 || ch == 26 || ch == 27 || ch == 127;
}

// The sequence that sets each attribute.
const PieceTable& sequences() {
  static const PieceTable table = [] {
    PieceTable t;
    for (int a = 0; a < 256; ++a) {
      if (a == kPlainAttribute) {
        t[a] = Piece::of(kReset);
        continue;
      }
      std::string s = "\x1b[0";
      if (a & 8) s += ";1";
      if (a & 128) s += ";5";
      s += {';', '3', kAnsiDigit[a & 7], ';', '4', kAnsiDigit[(a >> 4) & 7], 'm'};
      t[a] = Piece::of(s);
    }
    return t;
  }();
  return table;
}

}  // namespace

AnsiExport::AnsiExport(Writer writer, FullLines full_lines) : RenderedOutput(std::move(writer)), full_lines_(full_lines) {
  append(kReset);
}

void AnsiExport::render_line(std::span<const Cell> cells, bool after_clear) {
  const PieceTable& set = sequences();
  char* out = room(cells.size() * kMostPerCell + 2 * kMostPerCell + kClearHome.size());
  auto set_colour = [&](std::uint8_t a) {
    if (a != current_) out = set[a].put(out);
    current_ = a;
  };
  if (after_clear) {
    set_colour(kPlainAttribute);
    out = Piece::of(kClearHome).put(out);
  }
  for (const Cell& cell : cells) {
    set_colour(attribute(cell));
    *out++ = acted_on(cell.ch) ? ' ' : static_cast<char>(cell.ch);
  }
  // A line end in a colour would paint the next row's background on scrolling.
  set_colour(kPlainAttribute);
  if (full_lines_ == FullLines::kLineEnd || cells.size() < kLineWidth) {
    *out++ = '\r';
    *out++ = '\n';
  }
  written_to(out);
}

void AnsiExport::render_end() { append(kReset); }

}  // namespace kesto::viewer
