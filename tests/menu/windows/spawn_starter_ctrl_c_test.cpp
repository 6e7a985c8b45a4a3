// Ctrl+C while the menu waits for a program: the program, on the same
// console, has it; the menu lives on and takes its outcome. The menu is this
// test executable run again for the one disabled test below, on a console of
// its own, so that the Ctrl+C reaches no program but it and its child, and
// so that a menu the Ctrl+C ended is seen: it tells no outcome line.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "menu/spawn_starter.h"
#include "shared/console/outcome_channel.h"
#include "shared/program_start.h"

namespace kesto::menu {
namespace {

// The menu's side, run only by the test below: tells "alive" and the
// program's outcome line once the program has ended.
TEST(SpawnStarterCtrlC, DISABLED_MenuOnAConsoleOfItsOwn) {
  ::FreeConsole();
  if (!::AllocConsole()) return;  // tells nothing: the test below says so
  SpawnStarter starter;
  const ProgramOutcome outcome = starter.run({"kesto_ctrl_c_child"});
  send_outcome("alive: " + std::to_string(outcome.value) + " " + outcome.line);
}

TEST(SpawnStarterCtrlC, IsTheProgramsAndTheMenuLivesOn) {
  wchar_t self[MAX_PATH] = {};
  ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  const ProgramEnd menu = run_program(self,
                                      {"spawn_starter_ctrl_c_test", "--gtest_also_run_disabled_tests",
                                       "--gtest_filter=SpawnStarterCtrlC.DISABLED_MenuOnAConsoleOfItsOwn"},
                                      {.outcome_variable = kOutcomeChannelVariable});
  ASSERT_EQ(menu.kind, ProgramEnd::Kind::kExited);
  EXPECT_EQ(menu.value, 0);
  EXPECT_EQ(menu.line, "alive: 0 interrupted");
}

}  // namespace
}  // namespace kesto::menu
