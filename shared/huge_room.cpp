#include "shared/huge_room.h"

namespace kesto {
namespace {

constexpr std::size_t kHugePage = 2u << 20;

}  // namespace

void* huge_room_bytes(std::size_t bytes) {
  // Under half a huge page, rounding up would waste more than it saves.
  if (bytes < kHugePage / 2) return std::malloc(bytes == 0 ? 1 : bytes);
  return huge_pages(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage);
}

}  // namespace kesto
