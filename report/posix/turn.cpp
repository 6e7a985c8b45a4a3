#include "report/turn.h"

namespace kesto::report {

// A futex: no system call unless a thread waits.
void Turn::wait_while(std::uint32_t value) const { value_.wait(value, std::memory_order_acquire); }

void Turn::wake() { value_.notify_all(); }

}  // namespace kesto::report
