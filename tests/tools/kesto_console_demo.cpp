// Draws a screen of several colours, box characters and the pointer, then
// prints each key it reads ("key 0 59" for F1) in a scrolling band until q.
// With a file name argument it writes its screen model there after drawing:
// per row a line of text (UTF-8) and a line of "fg,bg" pairs.
// s hands the terminal back until a line is typed (as when the menu runs
// another program), then takes it again. w writes on row 25 and scrolls the
// whole screen up twice, then waits up to a minute (a key ends the wait).
// Exit status 0 after q, 3 at the end of input.
#include <unistd.h>

#include <fstream>
#include <string>

#include "shared/console/console.h"
#include "shared/console/cp437.h"

namespace {

void draw(kesto::Console& console) {
  console.set_color(7, 0);
  console.clear_screen();
  console.show_cursor(false);
  console.set_color(14, 1);
  console.locate(1, 1);
  console.print(" Kesto console demo ");
  console.set_color(11, 0);
  console.locate(3, 5);
  console.print("\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  console.locate(4, 5);
  console.print("\xB3 ");
  console.set_color(12, 0);
  console.print("\x10");
  console.set_color(15, 2);
  console.print(" Hi \x82 ");
  console.set_color(11, 0);
  console.print("\xB3");
  console.locate(5, 5);
  console.print("\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
  for (int fg = 0; fg < 16; ++fg) {
    console.set_color(fg, fg == 0 ? 7 : 0);
    console.locate(7, 5 + fg * 2);
    console.print("\xDB");
  }
  console.set_color(28, 4);
  console.locate(8, 5);
  console.print("BLINK");
  console.set_color(6, 3);
  console.print(" brown on cyan ");
  console.set_color(7, 0);
  console.locate(25, 1);
  console.print("pid " + std::to_string(::getpid()));
}

void dump(const kesto::Console& console, const char* path) {
  std::ofstream out(path);
  for (int r = 1; r <= kesto::kScreenRows; ++r) {
    std::string text, colors;
    for (int c = 1; c <= kesto::kScreenCols; ++c) {
      const auto& cell = console.cell(r, c);
      text += static_cast<char>(cell.ch == 0 ? ' ' : cell.ch);
      colors += std::to_string(cell.fg) + "," + std::to_string(cell.bg) + " ";
    }
    out << kesto::cp437_to_utf8(text) << "\n" << colors << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto console = kesto::open_console();
  draw(*console);
  // Drawn last, after the dump: a test that sees it knows the rest is there.
  console->locate(10, 1);
  console->print("Press keys; q ends.");
  if (argc > 1) dump(*console, argv[1]);
  console->set_band(12, 24);
  console->locate(12, 1);
  while (true) {
    auto key = console->wait_key();
    if (!key) return 3;
    if (key->code == 'q') return 0;
    if (key->code == 'w') {
      console->set_band(1, kesto::kScreenRows);
      console->locate(kesto::kScreenRows, 1);
      console->print("written on row 25");
      console->print_line();
      console->print_line("scrolled twice, now waiting");
      console->wait_seconds(60);
      console->set_band(12, 24);
      console->locate(12, 1);
      continue;
    }
    if (key->code == 's') {
      console->suspend();
      const char prompt[] = "suspended, type a line: ";
      [[maybe_unused]] auto written = ::write(1, prompt, sizeof prompt - 1);
      char line[256];
      [[maybe_unused]] auto got = ::read(0, line, sizeof line);
      console->resume();
      continue;
    }
    console->print_line(key->is_extended() ? "key 0 " + std::to_string(key->scan) : "key " + std::to_string(key->code));
  }
}
