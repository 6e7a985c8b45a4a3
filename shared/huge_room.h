// Memory for a large block that a run walks all over (a data file held whole,
// a sort's table): in huge pages where the system has them, which saves
// thousands of page faults and address-translation misses.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace kesto {

struct FreeRoom {
  void operator()(void* room) const { std::free(room); }
};
template <class T>
using HugeRoom = std::unique_ptr<T[], FreeRoom>;

// `bytes` of memory, not cleared; nullptr when there is not enough.
void* huge_room_bytes(std::size_t bytes);

// `bytes`, a whole number of huge pages of `page` bytes, freed with
// std::free; nullptr when there is not enough. On Linux aligned to `page` and
// marked for transparent huge pages; on Windows plain heap memory.
void* huge_pages(std::size_t page, std::size_t bytes);

// Room for `count` values of a plain type, not cleared: each is written
// before it is read.
template <class T>
HugeRoom<T> huge_room(std::size_t count) {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  return HugeRoom<T>(static_cast<T*>(huge_room_bytes(count * sizeof(T))));
}

}  // namespace kesto
