// Starting one of the suite's programs and waiting for it to end. The menu
// talks to an interface so that its tests can stand in for the processes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/program_start.h"

namespace kesto::menu {

using ProgramOutcome = ProgramEnd;

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Runs the program argv[0] with argv as its argument vector and waits for
  // it to end.
  virtual ProgramOutcome run(const std::vector<std::string>& argv) = 0;
};

// Runs the program argv[0] from the folder of this executable with its
// outcome channel, `watch` told of its life.
ProgramOutcome run_beside_menu(const std::vector<std::string>& argv, ProgramWatch& watch);

// What the sysop is told about an outcome: the program's own line when it
// ended and told one, else how it ended; nothing for a clean end without a
// line.
std::optional<std::string> outcome_message(const std::string& program, const ProgramOutcome& outcome);

}  // namespace kesto::menu
