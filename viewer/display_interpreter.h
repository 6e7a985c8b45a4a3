// Turns the bytes of a PCBoard display file into the lines a caller's screen
// shows: @X colour codes, the macros @CLS@, @MORE@, @POFF@, @PON@, @SYSDATE@
// and @SYSTIME@, Ctrl-Z as the end, CR LF (or a bare LF) as line ends. Every
// other byte, and every code that is not whole, shows as written.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "shared/console/color.h"
#include "viewer/screen_lines.h"

namespace kesto::viewer {

// What @SYSDATE@ (MM-DD-YY) and @SYSTIME@ (HH:MM) show.
struct MacroText {
  std::string date = "01-01-80";
  std::string time = "00:00";
};

// Lines of text a screen holds before an automatic more-prompt.
inline constexpr int kRowsBeforePrompt = kScreenRows - 1;

class DisplayInterpreter {
 public:
  DisplayInterpreter(const MacroText& macros, LineSink& sink);

  // The file in pieces of any size, in order.
  void feed(std::string_view bytes);
  // The end of the file: a code cut off by it shows as written, and a last
  // line without a line end is handed on.
  void finish();

 private:
  // Reads what it can of `bytes`; returns how many bytes it used. Without
  // `at_end`, a code that may go on past `bytes` is left for the next piece.
  std::size_t read(std::string_view bytes, bool at_end);
  // The code at the start of `bytes` ("@..."); 0 when it is none and the "@"
  // is text, SIZE_MAX when more bytes are needed to tell.
  std::size_t code(std::string_view bytes, bool at_end);
  void act_on(std::string_view macro);
  // The characters of `bytes` from `at` up to the next byte that acts;
  // returns where they end.
  std::size_t put_characters(std::string_view bytes, std::size_t at);
  // Characters in the current colour from the cursor on, going on to the
  // next line past column 80.
  void put_run(std::string_view text);
  void line_end();
  void clear_screen();
  void more_prompt(bool automatic);
  // A line is about to get its first cell or its line end: a full screen
  // stops first when automatic prompts are on.
  void starting_line();
  void finish_line();

  MacroText macros_;
  LineSink& sink_;
  Color color_ = kPlainColor;
  Color saved_ = kPlainColor;
  bool prompts_on_ = true;
  bool ended_ = false;  // Ctrl-Z came
  int rows_on_screen_ = 0;
  std::size_t lines_done_ = 0;
  std::array<Cell, kLineWidth> cells_{};
  int length_ = 0;  // cells of the current line
  int column_ = 0;  // where the next cell goes; kLineWidth: the line is full
  bool after_clear_ = false;
  std::string carry_;  // the start of a code cut off by the end of a piece
};

// The whole file at once.
ScreenLines interpret(std::string_view bytes, const MacroText& macros);

}  // namespace kesto::viewer
