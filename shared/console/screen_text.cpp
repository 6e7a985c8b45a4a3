/*
 * Builds two plain texts without touching a terminal: a notice wrapped at blanks, and the used
 * rows of a screen.
 */
#include "shared/console/screen_text.h"

namespace kesto {
namespace {

std::string wrap_words(const std::string& text, int width) {
  std::string out, line, word;
  auto flush_word = [&] {
    if (word.empty()) return;
    // The 1 is the joining blank: at width 10, "Kesto" and "needs" make 5 + 1 + 5 = 11, so "needs"
    // starts a new line.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      out += line + "\r\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : text) {
    if (c == ' ')
      flush_word();
    else
      word += c;
  }
  flush_word();
  return out + line;
}

}  // namespace

std::string small_window_notice(int cols, int rows) {
  return wrap_words("Kesto needs a terminal of at least 80 x 25 characters; this one is " + std::to_string(cols) +
                        " x " + std::to_string(rows) + ". Keys are ignored until it is larger.",
                    cols);
}

std::vector<std::string> last_screen_rows(const ScreenModel& screen) {
  int first = 0, last = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (trim_right(screen.row_bytes(row)).empty()) continue;
    if (first == 0) first = row;
    last = row;
  }
  std::vector<std::string> rows;
  // Rows count from 1, so 0 means that no row had text. Blank rows between used ones are kept.
  if (first == 0) return rows;
  for (int row = first; row <= last; ++row) rows.emplace_back(trim_right(screen.row_bytes(row)));
  return rows;
}

}  // namespace kesto
