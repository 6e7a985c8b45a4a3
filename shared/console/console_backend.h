// What a console backend does: present the screen model, supply keys, time
// and sound. Console tells it about changes so it can present them (the
// terminal) or log them (line mode).
#pragma once

#include <optional>
#include <string>

#include "shared/console/console.h"
#include "shared/console/screen_model.h"

namespace kesto {

// A window of this size shows the whole 80 x 25 screen.
constexpr bool window_shows_screen(int cols, int rows) { return cols >= kScreenCols && rows >= kScreenRows; }

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  void attach(const ScreenModel& screen) { screen_ = &screen; }

  // --- Screen events ---
  // Cells of `row` changed.
  virtual void changed(int /*row*/) {}
  // A line end after text on `row`; `reached_by_line_end` when the cursor came
  // to that row through a line end (not a locate or a clear).
  virtual void line_end(int /*row*/, bool /*reached_by_line_end*/) {}
  // Text filled `row` to column 80 and now goes on at the cursor's row (the
  // next row, or the same one where it scrolls or stays at row 25): both rows
  // hold one line. Comes before the scroll that makes room for it.
  virtual void continued(int /*row*/) {}
  // The band is about to scroll, or the screen or band to be cleared; then it
  // has been (rows `first_row` to `last_row` are blank).
  virtual void before_scroll() {}
  virtual void scrolled() {}
  virtual void before_clear() {}
  virtual void cleared(int /*first_row*/, int /*last_row*/) {}
  // The cursor was shown or hidden.
  virtual void cursor_changed() {}
  // Shows everything now: before every wait and at the end.
  virtual void present() = 0;
  // True when the screen, shown now, would be a new frame; a console with no
  // frames (a log, a test) shows changes only at its own events.
  virtual bool frame_due() const { return false; }
  // Another program is about to use the terminal; then it has ended.
  virtual void suspend() { present(); }
  virtual void resume() {}
  // The outcome line, for a backend that shows it as it ends (Console::set_outcome).
  virtual void set_outcome(const std::string& /*line*/) {}

  // --- Keys, time, sound ---
  virtual std::optional<Key> poll_key() = 0;
  // nullopt: the end of input.
  virtual std::optional<Key> wait_key() = 0;
  // True when a key ended the wait (the key is used up).
  virtual bool wait_seconds(double seconds) = 0;
  virtual LocalDateTime now() = 0;
  virtual void tone(double hertz, double ticks) = 0;
  virtual void bell() = 0;

 protected:
  const ScreenModel& screen() const { return *screen_; }
  // A key that came while the window was too small to show the screen: the
  // sysop cannot see what it would act on, so it is dropped with the refusal
  // sound instead of being handed on.
  void refuse_unseen_key() {
    tone(2000, 0.75);
    tone(600, 0.5);
  }

 private:
  const ScreenModel* screen_ = nullptr;
};

// The local date and time of the system clock.
LocalDateTime local_now();

}  // namespace kesto
