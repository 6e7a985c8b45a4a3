// Runs a whole program flow on a ScriptedConsole. The keys come in segments:
// the first is queued before the program starts, each later one when the
// program reaches its next timed wait, so that no wait swallows a key. Every
// timed wait also leaves a snapshot of the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shared/console/scripted_console.h"
#include "tests/support/dos_paths.h"
#include "tests/support/keys.h"

namespace kesto::testing {

// The screen as it stood at one moment: glyphs as UTF-8 and the cells.
struct Snapshot {
  std::vector<std::vector<std::string>> glyphs;  // [row-1][col-1]
  std::vector<std::vector<Cell>> cells;

  std::string text(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length; ++c) out += glyphs[row - 1][c - 1];
    return out;
  }
  const Cell& cell(int row, int col) const { return cells[row - 1][col - 1]; }
  Color color(int row, int col) const { return cell(row, col).color(); }

  static Snapshot of(const ScriptedConsole& console) {
    Snapshot s;
    for (int r = 1; r <= kScreenRows; ++r) {
      s.glyphs.emplace_back();
      s.cells.emplace_back();
      for (int c = 1; c <= kScreenCols; ++c) {
        s.glyphs.back().push_back(console.text_at(r, c, 1));
        s.cells.back().push_back(console.cell(r, c));
      }
    }
    return s;
  }
};

// The screen's text with each line that ran on past column 80 joined again,
// as it was printed (trailing blanks dropped). A row written up to column 80
// runs on, and so does one written up to column 79 (a blank in column 80)
// when the next row goes on from its first column.
inline std::string printed_text(const ScriptedConsole& console) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line = console.row_text(row);
    auto written = [&](int r, int c) { return console.cell(r, c).ch != ' '; };
    const bool ran_on =
        row < kScreenRows && (written(row, kScreenCols) || (written(row, kScreenCols - 1) && written(row + 1, 1)));
    if (ran_on) {
      text += line;
      continue;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + '\n';
  }
  return text;
}

// The program under test: its flow on the console, returning its exit status.
using ProgramFlow = std::function<int(ScriptedConsole&)>;

class ScriptedRun {
 public:
  ScriptedRun(const ProgramFlow& program, std::vector<Keys> segments) {
    std::size_t next = 0;
    if (!segments.empty()) segments[next++].queue_on(console);
    console.on_wait([this, next, segments = std::move(segments)](double) mutable {
      waits.push_back(Snapshot::of(console));
      if (next < segments.size()) segments[next++].queue_on(console);
    });
    status = program(console);
    end = Snapshot::of(console);
  }
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  ScriptedConsole console;
  std::vector<Snapshot> waits;  // one per timed wait, in order
  Snapshot end;                 // the screen when the program ended
  int status = -1;
};

// Test-case names for parametrised tests whose cases have a `name`.
struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace kesto::testing
