// The backend of ScriptedConsole: queued keys, a virtual clock, a sound log.
#pragma once

#include <deque>
#include <functional>
#include <variant>
#include <vector>

#include "shared/console/console_backend.h"
#include "shared/console/scripted_console.h"

namespace kesto {

class ScriptedBackend : public ConsoleBackend {
 public:
  void present() override {}
  std::optional<Key> poll_key() override { return next_key(); }
  std::optional<Key> wait_key() override { return next_key(); }
  bool wait_seconds(double seconds) override;
  LocalDateTime now() override;
  void tone(double hertz, double ticks) override { tones_.push_back({hertz, ticks}); }
  void bell() override {
    tones_.push_back({0, 0});
    ++bells_;
  }

  // Keys, the window sizes the terminal takes at those points of the input,
  // and what another program does there.
  using Action = std::function<void()>;
  std::deque<std::variant<Key, WindowSize, Action>> input;
  LocalDateTime start_time{2024, 1, 1, 12, 0, 0};
  double waited = 0;
  double waited_before_start = 0;  // the clock runs from start_time after these
  std::function<void(double)> wait_hook;
  const std::vector<ToneEvent>& tones() const { return tones_; }
  bool cursor_visible() const { return screen().cursor_visible; }
  int bells() const { return bells_; }

 private:
  std::optional<Key> next_key();

  WindowSize window_;
  std::vector<ToneEvent> tones_;
  int bells_ = 0;
};

}  // namespace kesto
