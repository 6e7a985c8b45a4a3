// A backend of a real screen: a change is shown once a frame's time has passed
// since the screen was last brought up to date (about 30 times a second),
// so a program that changes the screen at every step is not slowed by it.
#pragma once

#include <chrono>

#include "shared/console/console_backend.h"

namespace kesto {

class PacedBackend : public ConsoleBackend {
 public:
  void changed(int) override { present_if_due(); }
  void scrolled() override { present_if_due(); }
  void cleared(int, int) override { present_if_due(); }
  void cursor_changed() override { present_if_due(); }
  bool frame_due() const override { return Clock::now() - last_present_ >= kFrameInterval; }

 protected:
  using Clock = std::chrono::steady_clock;
  // At the start of each present.
  void presenting() { last_present_ = Clock::now(); }
  void present_if_due() {
    if (frame_due()) present();
  }

 private:
  static constexpr auto kFrameInterval = std::chrono::milliseconds(33);
  Clock::time_point last_present_{};
};

}  // namespace kesto
