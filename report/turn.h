// A number one thread moves on and others wait for: the turn of a place the
// report's helpers format rows into.
#pragma once

#include <atomic>
#include <cstdint>

namespace kesto::report {

class Turn {
 public:
  std::uint32_t load() const { return value_.load(std::memory_order_acquire); }
  // For a value no thread waits for.
  void set(std::uint32_t value) { value_.store(value, std::memory_order_release); }
  void set_and_wake(std::uint32_t value) {
    set(value);
    wake();
  }
  // Moves the turn from `from` to `to`, waking its waiters; false when it
  // was no longer `from`.
  bool move(std::uint32_t from, std::uint32_t to) {
    if (!value_.compare_exchange_strong(from, to, std::memory_order_acq_rel)) return false;
    wake();
    return true;
  }
  // Returns once the turn may have left `value` (the caller looks again).
  void wait_while(std::uint32_t value) const;

 private:
  void wake();
  std::atomic<std::uint32_t> value_{0};
};

}  // namespace kesto::report
