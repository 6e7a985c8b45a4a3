#include "shared/huge_room.h"

namespace kesto {

// Large pages need a privilege a sysop's account does not have; a block this
// big comes from the system's own pages anyway, so alignment gains nothing.
void* huge_pages(std::size_t, std::size_t bytes) { return std::malloc(bytes); }

}  // namespace kesto
