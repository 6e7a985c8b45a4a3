/*
 * Paints one View of the kept lines on a console and runs the key loop around it. show_display
 * reads until the first screen is complete, draws it and reads on between polls of the keyboard; a
 * key then has the Pager work out the next View. Reader and Pager share one ScreenLines, which
 * grows while the first screen is up.
 */
#include "viewer/terminal_view.h"

#include <string>

#include "shared/console/color.h"
#include "shared/console/cp437.h"
#include "viewer/pager.h"

namespace kesto::viewer {
namespace {

constexpr int kStatusRow = kScreenRows;
constexpr Color kStatusColor{0, 7};
constexpr std::string_view kPromptText = " More? (any key) go on, (Q)uit";
constexpr std::string_view kScrollKeys = "PgUp PgDn Home End ";

// Puts neighbouring cells of one colour as a single run: ten red cells and then seventy grey ones
// make two puts, at columns 1 and 11.
void draw_line(Console& console, int row, std::span<const Cell> cells) {
  for (std::size_t i = 0; i < cells.size();) {
    const Color color = cells[i].color();
    std::string run;
    std::size_t start = i;
    for (; i < cells.size() && cells[i].color() == color; ++i) run += static_cast<char>(cells[i].ch);
    console.put(row, static_cast<int>(start) + 1, color, run);
  }
}

std::string status_text(const View& view, const ScreenLines& lines, std::string_view name) {
  if (view.prompt) return std::string(kPromptText);
  // The file's name as the host spells it, in the screen's characters.
  std::string text =
      " " + utf8_to_cp437(name) + "  lines " + std::to_string(view.top + 1) + "-" + std::to_string(view.end);
  // Once the display was cut its true total is unknown, so the count of lines kept gets a "+".
  const bool at_end = view.end >= lines.size();
  if (lines.cut())
    text += at_end ? ", the rest is not shown" : " of " + std::to_string(lines.size()) + "+";
  else
    text += " of " + std::to_string(lines.size()) + (at_end ? " (end)" : "");
  return text + ", (Q)uit";
}

bool ends_view(const Key& key) {
  return key == Key::plain('q') || key == Key::plain('Q') || key == Key::plain(keys::kEsc);
}

}  // namespace

void draw_view(Console& console, const ScreenLines& lines, const View& view, std::string_view name) {
  console.set_color(kPlainColor);
  console.clear_screen();
  for (std::size_t line = view.top; line < view.end; ++line)
    draw_line(console, static_cast<int>(line - view.top) + 1, lines.cells(line));
  std::string status = status_text(view, lines, name);
  console.fill(kStatusRow, 1, kScreenCols, kStatusColor);
  // The scroll keys take 19 columns, 61 to 79, so the status is cut to 60 characters and cannot
  // run into them.
  console.put(kStatusRow, 1, kStatusColor, status.substr(0, kScreenCols - kScrollKeys.size() - 1));
  console.put(kStatusRow, kScreenCols - static_cast<int>(kScrollKeys.size()), kStatusColor, kScrollKeys);
  console.set_color(kPlainColor);
  console.locate(kStatusRow, 1);
  console.present();  // shown now, while the rest of the file is read
}

void show_display(Console& console, const ScreenLines& lines, std::string_view name,
                  const std::function<bool()>& read_more) {
  bool more = static_cast<bool>(read_more);
  // Nothing past the lines kept is read: a device that never ends stops there.
  auto read_on = [&] { more = more && !lines.cut() && read_more(); };
  // The first screen: up to the first more-prompt and its line.
  auto first_prompt_ready = [&] {
    const auto& prompts = lines.prompts();
    return !prompts.empty() && (prompts[0].column == 0 || lines.size() > prompts[0].line);
  };
  while (more && !first_prompt_ready()) read_on();
  const Pager pager(lines);
  View view = pager.first();
  while (true) {
    draw_view(console, lines, view, name);
    std::optional<Key> key;
    while (more && !(key = console.poll_key())) read_on();
    // Reading ended before a key came, so the wait may block now. No key even then ends the view
    // as Q does.
    if (!key) key = console.wait_key();
    if (!key || ends_view(*key)) break;
    // Whatever else the key asks for, the whole file is there for it.
    while (more) read_on();
    if (key->is_extended() && key->scan == scan::kPgDn) {
      view = pager.page_down(view);
    } else if (key->is_extended() && key->scan == scan::kPgUp) {
      view = pager.page_up(view);
    } else if (key->is_extended() && key->scan == scan::kHome) {
      view = pager.home();
    } else if (key->is_extended() && key->scan == scan::kEnd) {
      // This needs the complete file, as the last lines are not known before it.
      view = pager.end();
    } else if (!pager.at_end(view)) {
      // At the end of the display other keys change nothing, and the same view is drawn again.
      view = pager.go_on(view);
    }
  }
}

}  // namespace kesto::viewer
