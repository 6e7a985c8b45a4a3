/*
 * Chooses how the program reaches its user: a full-screen terminal if one can be opened, otherwise
 * a console on LineBackend, so open_console still has a fallback when open_terminal_console
 * returns null.
 */
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "shared/console/console.h"
#include "shared/console/line_backend.h"
#include "shared/console/terminal_backend.h"

namespace kesto {

std::unique_ptr<Console> open_terminal_console() {
  const char* term = std::getenv("TERM");
  // Input and output must both be terminals: redirecting either one rules out the screen.
  bool terminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) && term && *term && std::strcmp(term, "dumb") != 0;
  if (!terminal) return nullptr;
  if (auto backend = TerminalBackend::open()) return std::make_unique<Console>(std::move(backend));
  return nullptr;
}

std::unique_ptr<Console> open_console() {
  if (auto console = open_terminal_console()) return console;
  return std::make_unique<Console>(LineBackend::for_this_process());
}

}  // namespace kesto
