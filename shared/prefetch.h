// A hint that memory will be read soon, so that a jump about a large block
// does not wait on it.
#pragma once

namespace kesto {

// The cache line holding `at`. On x86-64 the instruction is written out:
// GCC 12 drops __builtin_prefetch calls that stand two or more under one
// condition, as a record's lines do.
inline void prefetch_line(const void* at) {
#if defined(__x86_64__)
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(at)));
#else
  __builtin_prefetch(at);
#endif
}

}  // namespace kesto
