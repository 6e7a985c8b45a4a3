/*
 * Opens a console on the terminal, or gives nullptr when output is not a tty, TERM is unset, empty
 * or "dumb", or no terminal can supply the keys.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "shared/console/console.h"
#include "shared/console/posix/terminal_backend.h"

namespace kesto {

std::unique_ptr<Console> open_terminal_console(KeysFrom keys) {
  const char* term = std::getenv("TERM");
  if (!::isatty(STDOUT_FILENO) || !term || !*term || std::strcmp(term, "dumb") == 0) return nullptr;
  int keys_fd = STDIN_FILENO;
  if (!::isatty(STDIN_FILENO)) {
    if (keys != KeysFrom::kTerminalWhenPiped) return nullptr;
    // Open while the console is: the process ends with it.
    keys_fd = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (keys_fd < 0) return nullptr;
  }
  if (auto backend = TerminalBackend::open(keys_fd, STDOUT_FILENO)) return std::make_unique<Console>(std::move(backend));
  // The backend does not close the descriptor when it refuses; stdin was not opened here, so it
  // stays open.
  if (keys_fd != STDIN_FILENO) ::close(keys_fd);
  return nullptr;
}

}  // namespace kesto
