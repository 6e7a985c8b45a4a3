// Runs the menu on a ScriptedConsole with a starter that records what would
// have been started, and the screen at that moment, instead of starting it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "menu/kesto_menu.h"
#include "tests/support/scripted_run.h"

namespace kesto::menu::testing {

using kesto::testing::Snapshot;

class RecordingStarter : public ProgramStarter {
 public:
  explicit RecordingStarter(const ScriptedConsole& console) : console_(console) {}

  ProgramOutcome run(const std::vector<std::string>& argv) override {
    started.push_back(argv);
    screens.push_back(Snapshot::of(console_));
    if (outcomes.empty()) return {};
    ProgramOutcome outcome = outcomes.front();
    outcomes.pop_front();
    return outcome;
  }

  std::deque<ProgramOutcome> outcomes;  // in order; a clean end once they run out
  std::vector<std::vector<std::string>> started;
  std::vector<Snapshot> screens;  // the screen as each program was started

 private:
  const ScriptedConsole& console_;
};

struct MenuRun {
  // `keys` are queued before the menu starts (more may be queued before
  // run()); their end is the end of input.
  explicit MenuRun(std::string_view keys = {}, std::deque<ProgramOutcome> outcomes = {}) {
    console.push_keys(keys);
    starter.outcomes = std::move(outcomes);
  }

  MenuRun& run(const std::vector<std::string>& args = {}) {
    status = run_menu(console, starter, args);
    end = Snapshot::of(console);
    return *this;
  }

  ScriptedConsole console;
  RecordingStarter starter{console};
  int status = -1;
  Snapshot end;
};

}  // namespace kesto::menu::testing
