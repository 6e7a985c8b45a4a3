// The console for tests: queued keys and lines, a virtual clock, a log of
// tones and bells, and a snapshot of the screen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/console/console.h"

namespace kesto {

struct ToneEvent {
  double hertz = 0;  // 0 for the bell
  double ticks = 0;
  friend bool operator==(const ToneEvent&, const ToneEvent&) = default;
};

struct WindowSize {
  int cols = kScreenCols;
  int rows = kScreenRows;
};

class ScriptedConsole : public Console {
 public:
  ScriptedConsole();

  // --- Input queue (consumed in order; when empty, wait_key and the line input
  // report the end of input, as line mode does at the end of stdin) ---
  void push_key(Key key);
  // Each byte as a plain key (code page 437).
  void push_keys(std::string_view bytes);
  void push_extended(std::uint8_t scan);
  // The bytes, then Enter.
  void push_line(std::string_view text);
  // The terminal window takes this size when the input reaches this point;
  // keys that come while it is smaller than 80 x 25 are refused.
  void push_window_size(WindowSize size);
  // `action` runs when the input reaches this point: another program acting
  // between two keys.
  void push_action(std::function<void()> action);
  std::size_t keys_left() const;

  // --- Virtual clock ---
  void set_time(const LocalDateTime& t);
  // Seconds the program spent in waits so far.
  double waited_seconds() const;
  // Called at every timed wait with its length, after the virtual clock
  // moved on (a test can release a lock after the third wait, say).
  void on_wait(std::function<void(double seconds)> hook);

  // --- Sound log ---
  const std::vector<ToneEvent>& tones() const;  // bells as hertz 0
  int bell_count() const;

  // --- Snapshot ---
  // Row as UTF-8 text, all 80 columns (code page 437 glyphs as Unicode).
  std::string row_text(int row) const;
  // `length` columns of a row from `col`, as UTF-8.
  std::string text_at(int row, int col, int length) const;
  // The whole screen, 25 lines of UTF-8, trailing blanks dropped.
  std::string screen_text() const;
  // Whether the cursor shows now (an on_wait hook sees it during a wait).
  bool cursor_visible() const;
};

}  // namespace kesto
