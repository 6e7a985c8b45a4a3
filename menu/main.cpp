#include <string>
#include <vector>

#include "menu/kesto_menu.h"
#include "menu/spawn_starter.h"
#include "shared/console/console.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Any argument ends the menu before it touches the terminal.
  if (!args.empty()) return 0;
  auto console = kesto::open_console();
  kesto::menu::SpawnStarter starter;
  return kesto::menu::run_menu(*console, starter, args);
}
