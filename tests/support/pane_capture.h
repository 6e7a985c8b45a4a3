// What a tmux pane shows, cell by cell: `capture-pane -p -e` output read
// back into glyphs and the ANSI colours in force where each stands.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace kesto::testing {

// ANSI colour number of each PC colour 0-7.
inline constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct ShownCell {
  std::string glyph;     // UTF-8
  int fg = -1, bg = -1;  // ANSI colour numbers; -1 the terminal's default
  bool blink = false;
};

// Reads `capture-pane -p -e` output: each line's characters with the SGR
// attributes in force where they stand.
inline std::vector<std::vector<ShownCell>> parse_pane(const std::string& captured) {
  std::vector<std::vector<ShownCell>> rows;
  ShownCell pen;
  std::istringstream in(captured);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<ShownCell> row;
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        std::size_t end = line.find('m', i);
        std::vector<int> params;
        std::stringstream p(line.substr(i + 2, end - i - 2));
        for (std::string n; std::getline(p, n, ';');) params.push_back(n.empty() ? 0 : std::stoi(n));
        if (params.empty()) params.push_back(0);
        for (std::size_t k = 0; k < params.size(); ++k) {
          int v = params[k];
          if (v == 0)
            pen = ShownCell{};
          else if (v == 5)
            pen.blink = true;
          else if (v == 25)
            pen.blink = false;
          else if (v >= 30 && v <= 37)
            pen.fg = v - 30;
          else if (v == 39)
            pen.fg = -1;
          else if (v >= 40 && v <= 47)
            pen.bg = v - 40;
          else if (v == 49)
            pen.bg = -1;
          else if (v >= 90 && v <= 97)
            pen.fg = v - 90 + 8;
          else if (v >= 100 && v <= 107)
            pen.bg = v - 100 + 8;
          else if ((v == 38 || v == 48) && k + 2 < params.size() && params[k + 1] == 5) {
            (v == 38 ? pen.fg : pen.bg) = params[k + 2];
            k += 2;
          }
        }
        i = end + 1;
        continue;
      }
      std::size_t length = 1;
      auto lead = static_cast<unsigned char>(line[i]);
      if (lead >= 0xF0)
        length = 4;
      else if (lead >= 0xE0)
        length = 3;
      else if (lead >= 0xC0)
        length = 2;
      ShownCell cell = pen;
      cell.glyph = line.substr(i, length);
      row.push_back(cell);
      i += length;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace kesto::testing
