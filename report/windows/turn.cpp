#include <condition_variable>
#include <mutex>

#include "report/turn.h"

namespace kesto::report {
namespace {

// The C++ runtime of MinGW-w64 (libstdc++ 12) waits on an atomic without a
// futex and can miss a wake-up, leaving the report stopped for good. A lock
// and a condition instead; one for all turns, as a report has at most four
// threads and a wake-up a batch of rows.
std::mutex turns_lock;
std::condition_variable turn_moved;

}  // namespace

void Turn::wait_while(std::uint32_t value) const {
  std::unique_lock lock(turns_lock);
  turn_moved.wait(lock, [&] { return load() != value; });
}

void Turn::wake() {
  // Taken so that no waiter is between its look at the turn and its wait.
  { std::lock_guard lock(turns_lock); }
  turn_moved.notify_all();
}

}  // namespace kesto::report
