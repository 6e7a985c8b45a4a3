#include "menu/program_starter.h"

#include <string.h>

namespace kesto::menu {

std::optional<std::string> outcome_message(const std::string& program, const ProgramOutcome& outcome) {
  switch (outcome.kind) {
    case ProgramOutcome::Kind::kExited:
      if (!outcome.line.empty()) return outcome.line;
      if (outcome.value == 0) return std::nullopt;
      return program + " ended with status " + std::to_string(outcome.value);
    case ProgramOutcome::Kind::kKilled: {
      // Untranslated, as the rest of the menu's words.
      const char* name = ::sigdescr_np(outcome.value);
      return program + " ended by signal " + std::to_string(outcome.value) +
             (name ? " (" + std::string(name) + ")" : "");
    }
    case ProgramOutcome::Kind::kNotStarted: {
      const char* reason = ::strerrordesc_np(outcome.value);
      return "Could not start " + program + ": " + (reason ? reason : "error " + std::to_string(outcome.value));
    }
  }
  return std::nullopt;
}

}  // namespace kesto::menu
