// Runs the whole kestoc flow on a ScriptedConsole in the current directory.
// The keys come in segments: the first is typed before the program starts,
// each later one when the program reaches its next timed wait, so that no
// wait swallows a key. Every wait also leaves a snapshot of the screen.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/kestoc.h"
#include "shared/console/scripted_console.h"
#include "shared/files/dos_path.h"
#include "tests/support/golden_files.h"

namespace kesto::testing {

// The screen as it stood at one timed wait.
struct Snapshot {
  std::vector<std::vector<std::string>> glyphs;  // [row-1][col-1], UTF-8
  std::vector<std::vector<Cell>> cells;

  std::string text(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length; ++c) out += glyphs[row - 1][c - 1];
    return out;
  }
  const Cell& cell(int row, int col) const { return cells[row - 1][col - 1]; }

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

class KestocRun {
 public:
  using Environment = std::map<std::string, std::string>;

  explicit KestocRun(std::vector<std::string> segments, Environment env = {})
      : paths_([env](const std::string& name) -> std::optional<std::string> {
          auto it = env.find(name);
          if (it == env.end()) return std::nullopt;
          return it->second;
        }) {
    std::size_t next = 0;
    if (!segments.empty()) console.push_keys(segments[next++]);
    console.on_wait([&, segments](double) {
      waits.push_back(Snapshot::of(console));
      if (next < segments.size()) console.push_keys(segments[next++]);
    });
    status = run_kestoc(console, paths_, {});
  }

  ScriptedConsole console;
  std::vector<Snapshot> waits;
  int status = -1;

 private:
  DosPaths paths_;
};

// Enter at every field of one walk: title, two paths, the field-selection
// question, the eight options and the network number.
inline std::string enter_every_field() { return std::string(13, '\r'); }

// `text` repeated n times (for box characters, which are several bytes in UTF-8).
inline std::string times(int n, const std::string& text) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

}  // namespace kesto::testing
