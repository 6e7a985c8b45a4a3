// The real starter: the program of that name in the folder of this
// executable, started directly (no shell) and waited for, with the pipe of
// its outcome line. The keys that interrupt are left to it: on POSIX the menu
// ignores Ctrl+C, Ctrl+\ and Ctrl+Z meanwhile and the program gets their
// default actions; SIGTERM and SIGHUP sent to the menu are passed on to it,
// and end the menu once it has ended. On Windows the program shares the
// console and gets Ctrl+C and Ctrl+Break itself, which the menu ignores
// meanwhile; when the console is closed, the menu ends after it.
#pragma once

#include "menu/program_starter.h"

namespace kesto::menu {

class SpawnStarter : public ProgramStarter {
 public:
  ProgramOutcome run(const std::vector<std::string>& argv) override;
};

}  // namespace kesto::menu
