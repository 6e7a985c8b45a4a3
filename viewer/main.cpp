#include <memory>
#include <string>
#include <vector>

#include "shared/console/console.h"
#include "shared/console/terminal_backend.h"
#include "viewer/kestov.h"

int main(int argc, char** argv) {
  kesto::viewer::Surroundings surroundings;
  // The same choice every program makes; line mode gets the plain text instead.
  surroundings.open_terminal = []() -> std::unique_ptr<kesto::Console> {
    std::unique_ptr<kesto::Console> console = kesto::open_console();
    if (dynamic_cast<kesto::TerminalBackend*>(&console->backend()) == nullptr) return nullptr;
    return console;
  };
  return kesto::viewer::run_kestov(std::vector<std::string>(argv + 1, argv + argc), surroundings);
}
