#include "shared/console/console.h"
#include "shared/console/line_backend.h"

namespace kesto {

std::unique_ptr<Console> open_console() {
  if (auto console = open_terminal_console()) return console;
  return std::make_unique<Console>(LineBackend::for_this_process());
}

}  // namespace kesto
