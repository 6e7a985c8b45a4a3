// The real starter: the program of that name in the folder of this
// executable, started directly (no shell), waited for with Ctrl+C and
// Ctrl+\ left to it; SIGTERM and SIGHUP sent to the menu meanwhile are
// passed on to it, and end the menu once it has ended.
#pragma once

#include "menu/program_starter.h"

namespace kesto::menu {

class SpawnStarter : public ProgramStarter {
 public:
  ProgramOutcome run(const std::vector<std::string>& argv) override;
};

}  // namespace kesto::menu
