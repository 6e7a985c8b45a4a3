// Starting one of the suite's programs and waiting for it to end. The menu
// talks to an interface so that its tests can stand in for the processes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kesto::menu {

struct ProgramOutcome {
  enum class Kind { kExited, kKilled, kNotStarted };
  Kind kind = Kind::kExited;
  // The exit status, the signal that ended the program, or the errno of the
  // failed start.
  int value = 0;
  // The line the program told its outcome in, as it ended; empty when it
  // told none.
  std::string line{};
};

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Runs the program argv[0] with argv as its argument vector and waits for
  // it to end.
  virtual ProgramOutcome run(const std::vector<std::string>& argv) = 0;
};

// What the sysop is told about an outcome: the program's own line when it
// ended and told one, else how it ended; nothing for a clean end without a
// line.
std::optional<std::string> outcome_message(const std::string& program, const ProgramOutcome& outcome);

}  // namespace kesto::menu
