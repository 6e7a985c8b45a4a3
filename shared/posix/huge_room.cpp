/*
 * Allocates aligned memory and asks Linux for huge pages; a refusal is ignored.
 */
#include <sys/mman.h>

#include "shared/huge_room.h"

namespace kesto {

void* huge_pages(std::size_t page, std::size_t bytes) {
  void* room = std::aligned_alloc(page, bytes);
  if (room) ::madvise(room, bytes, MADV_HUGEPAGE);
  return room;
}

}  // namespace kesto
