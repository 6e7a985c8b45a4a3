// The Windows console backend: the screen model drawn with WriteConsoleOutputW
// into a screen buffer of its own (80 x 25, made active while the program
// runs, as the terminal's alternate screen), keys from ReadConsoleInputW.
#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "shared/console/paced_backend.h"

namespace kesto {

class WindowsConsoleBackend : public PacedBackend {
 public:
  // The console with keys from `input` and the screen shown over the screen
  // buffer `output` (both console handles); nullptr when either is no
  // console or a backend is open already. `owns_input`: the input handle is
  // closed with the backend.
  static std::unique_ptr<WindowsConsoleBackend> open(void* input, void* output, bool owns_input);
  ~WindowsConsoleBackend() override;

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
  WindowsConsoleBackend() = default;

  // A key within `timeout_ms` (-1: no limit); nullopt when none came or the
  // input ended.
  std::optional<Key> read_key(int timeout_ms);
  void read_events();
  // Reads the window's size; true when it changed.
  bool check_size();
  void clear_buffer();
  void forget_shown();
  void show_notice();
  void keep_last_screen();

  bool owns_input_ = false;
  std::array<Cell, kScreenRows * kScreenCols> shown_{};
  bool cursor_state_known_ = false;
  bool cursor_shown_ = false;
  int cursor_at_ = -1;
  int window_rows_ = kScreenRows, window_cols_ = kScreenCols;
  bool notice_shown_ = false;
  std::string outcome_;
  std::deque<Key> keys_;
  bool input_ended_ = false;
  bool sound_on_ = true;
};

}  // namespace kesto
