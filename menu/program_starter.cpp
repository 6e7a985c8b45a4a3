/*
 * Starts a program that lies beside this executable and turns the way it ended into text for the
 * menu.
 */
#include "menu/program_starter.h"

#include "shared/console/outcome_channel.h"

namespace kesto::menu {

ProgramOutcome run_beside_menu(const std::vector<std::string>& argv, ProgramWatch& watch) {
  std::error_code error;
  // argv must hold at least the program name: at(0) throws on an empty vector.
  const auto program = program_beside_self(argv.at(0), error);
  if (!program) return {ProgramOutcome::Kind::kNotStarted, error.value()};
  return run_program(*program, argv, {.outcome_variable = kOutcomeChannelVariable, .watch = &watch});
}

std::optional<std::string> outcome_message(const std::string& program, const ProgramOutcome& outcome) {
  switch (outcome.kind) {
    case ProgramOutcome::Kind::kExited:
      // The program's own line wins over its status, even a nonzero one. Without a line, status 0
      // gives no message and status 2 of kestou gives "kestou ended with status 2".
      if (!outcome.line.empty()) return outcome.line;
      if (outcome.value == 0) return std::nullopt;
      return program + " ended with status " + std::to_string(outcome.value);
    case ProgramOutcome::Kind::kKilled: {
      const auto name = signal_text(outcome.value);
      return program + " ended by signal " + std::to_string(outcome.value) + (name ? " (" + *name + ")" : "");
    }
    case ProgramOutcome::Kind::kNotStarted:
      // Here the value is a system error number, shown bare when it has no text.
      return "Could not start " + program + ": " +
             start_error_text(outcome.value).value_or("error " + std::to_string(outcome.value));
  }
  return std::nullopt;
}

}  // namespace kesto::menu
