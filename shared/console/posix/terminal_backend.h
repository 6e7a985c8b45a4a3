// The terminal backend: the screen model drawn at the top left of the
// alternate screen, keys decoded from the raw bytes of the tty.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "shared/console/paced_backend.h"
#include "shared/console/posix/terminfo.h"

namespace kesto {

class TerminalBackend : public PacedBackend {
 public:
  // The terminal on the given descriptors (a tty); nullptr when it cannot be
  // used (no terminfo entry for TERM, not a tty, one already open).
  static std::unique_ptr<TerminalBackend> open(int input_fd = 0, int output_fd = 1);
  ~TerminalBackend() override;

  void present() override;
  void suspend() override;
  void resume() override;
  void set_outcome(const std::string& line) override { outcome_ = line; }
  std::optional<Key> poll_key() override;
  std::optional<Key> wait_key() override;
  bool wait_seconds(double seconds) override;
  LocalDateTime now() override { return local_now(); }
  void tone(double hertz, double ticks) override;
  void bell() override;

 private:
  explicit TerminalBackend(TerminalStrings strings);

  // A key within `timeout_ms` (-1: no limit); nullopt when none came or the
  // input ended.
  std::optional<Key> read_key(int timeout_ms);
  // Waits for input bytes up to `timeout_ms`; false on timeout or a resize.
  bool wait_input(int timeout_ms);
  void read_input();
  void check_size();
  void forget_shown();
  void keep_last_screen();
  // Code page 437 bytes as this terminal shows them.
  std::string to_glyphs(std::string_view bytes) const;
  void write_out(const std::string& bytes);

  TerminalStrings strings_;
  std::array<std::string, 256> glyphs_;
  std::array<Cell, kScreenRows * kScreenCols> shown_{};
  bool cursor_shown_ = false;
  std::size_t cursor_at_ = 0;  // where the cursor was last placed
  bool cursor_state_known_ = false;
  int window_rows_ = kScreenRows, window_cols_ = kScreenCols;
  bool notice_shown_ = false;
  std::string outcome_;
  std::string input_;
  bool input_ended_ = false;
  bool utf8_ = true;
  bool sound_on_ = true;
  bool virtual_console_ = false;
};

}  // namespace kesto
