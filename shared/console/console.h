// The 80x25 colour text screen, keyboard, sound and clock every program talks
// to. The screen state lives here; a backend (terminal, line mode, scripted)
// shows it and supplies keys, time and sound.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shared/console/color.h"
#include "shared/console/key.h"
#include "shared/files/local_date_time.h"

namespace kesto {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

struct Cell {
  std::uint8_t ch = ' ';  // code page 437
  std::uint8_t fg = 7;    // 0-31, 16-31 blinking
  std::uint8_t bg = 0;    // 0-7
  constexpr Color color() const { return Color{fg, bg}; }
  friend bool operator==(const Cell&, const Cell&) = default;
};

class ConsoleBackend;

// A write a console's user holds back (a count shown far more often than a
// screen can show it): the console has it done before any other call that
// writes, reads, waits or shows, so every reader sees the screen as if it
// had been written.
class HeldWrite {
 public:
  // Writes through the console's own calls; the console has let go of it.
  virtual void write_held() = 0;

 protected:
  ~HeldWrite() = default;
};

class Console {
 public:
  explicit Console(std::unique_ptr<ConsoleBackend> backend);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // --- Screen (rows and columns from 1) ---
  // Whole screen in the current colour; the cursor goes to the first row of
  // the band (row 1 when no band is set), column 1.
  void clear_screen();
  void clear_band();                           // only the scrolling band, cursor to its first row
  void set_band(int top_row, int bottom_row);  // scrolling band; default 1..25
  void locate(int row, int col);
  int row() const;
  int col() const;
  void show_cursor(bool visible);  // hidden at the start
  bool cursor_visible() const;
  void set_color(int fg, int bg);
  void set_color(Color color) { set_color(color.fg, color.bg); }
  Color color() const;
  // Writes code page 437 text at the cursor; reaching column 80 goes on at the
  // next row; a line end on the band's last row scrolls the band up by one.
  void print(std::string_view text);
  // print(text), then a line end (cursor to column 1 of the next row).
  void print_line(std::string_view text = {});
  const Cell& cell(int row, int col) const;
  int band_bottom() const;  // the scrolling band's last row

  // Positioned writes: `text` at row, col in `color`, the cursor left after
  // it and the colour left set, as locate + set_color + print would.
  void put(int row, int col, Color color, std::string_view text);
  // `count` copies of `ch` from row, col (clipped at column 80) in `color`;
  // the cursor and colour stay as they were.
  void fill(int row, int col, int count, Color color, std::uint8_t ch = ' ');

  // --- Keyboard ---
  // A key if one is waiting, without waiting.
  std::optional<Key> poll_key();
  // Waits for a key. nullopt: no key can ever come (end of standard input in
  // line mode); the program must then end through its abort path.
  std::optional<Key> wait_key();

  // --- Time ---
  // Waits up to `seconds`; a key press ends the wait early and is consumed.
  // Returns true when a key ended it.
  bool wait_seconds(double seconds);
  LocalDateTime now();

  // --- Sound ---
  void tone(double hertz, double ticks);  // ticks of 1/18.2 s
  void bell();

  // Shows every change now (also done before every wait and at the end).
  void present();

  // Gives the terminal back (normal screen and modes) while another program
  // runs in it; resume() takes it again and redraws the whole screen.
  void suspend();
  void resume();

  // The run's outcome in one line, as "kestodm: ... (error 53)" or what the
  // run did. When the console ends, a terminal writes it on the normal screen
  // once it is given back (line mode has the messages in its log already),
  // and it goes to the program that started this one (outcome_channel.h).
  // The last line set is the one told.
  void set_outcome(std::string line);
  const std::string& outcome() const { return outcome_; }

  // Holds `write` back, after doing the one held before; one is held at a
  // time. let_go drops it unwritten (its holder has written it itself).
  void hold(HeldWrite& write) {
    settle();
    held_ = &write;
  }
  bool holds(const HeldWrite& write) const { return held_ == &write; }
  void let_go(const HeldWrite& write) {
    if (held_ == &write) held_ = nullptr;
  }

  // The backend itself, reached without doing a held write: for what such a
  // write does not change (whether a frame is due).
  ConsoleBackend& backend() { return *backend_; }
  const ConsoleBackend& backend() const { return *backend_; }

 private:
  // The one way to the screen and the backend of every member that writes,
  // reads, waits or shows: the held write is done first. It is already seen
  // by every reader, so doing it is no change of state.
  struct Screen;
  Screen& screen() const;
  ConsoleBackend& device() const;
  void settle() const {
    if (held_ != nullptr) [[unlikely]]
      write_held();
  }
  void write_held() const;

  std::unique_ptr<Screen> screen_;
  std::unique_ptr<ConsoleBackend> backend_;
  std::string outcome_;
  mutable HeldWrite* held_ = nullptr;
};

// Picks the backend for this process: the terminal when standard input and
// output are a terminal and TERM is not "dumb", line mode otherwise.
std::unique_ptr<Console> open_console();
// Where a terminal console reads its keys: standard input, or, for a program
// whose standard input may bring its data (a pager's pipe), the controlling
// terminal when standard input is not one.
enum class KeysFrom { kStandardInput, kTerminalWhenPiped };
// The terminal backend alone: nullptr where open_console would use line mode
// (which starts its log at once).
std::unique_ptr<Console> open_terminal_console(KeysFrom keys = KeysFrom::kStandardInput);

}  // namespace kesto
