// kesto, the menu program: one screen that starts the configuration
// program, the appearance editor, the update and the report, one at a time.
#pragma once

#include <string>
#include <vector>

#include "menu/program_starter.h"
#include "shared/console/console.h"

namespace kesto::menu {

// The whole program. Any argument ends it at once, showing nothing. 0 when
// the sysop ended it (X, or another key after the sweep), 1 when the input
// ended first.
int run_menu(Console& console, ProgramStarter& starter, const std::vector<std::string>& args);

}  // namespace kesto::menu
