#include "menu/spawn_starter.h"

#include <windows.h>

#include <atomic>

namespace kesto::menu {
namespace {

std::atomic<HANDLE> g_child{nullptr};  // the program being waited for

// Called on a thread of its own. Ctrl+C and Ctrl+Break reach every program
// on the console: they are the child's, the menu does nothing. When the
// console is closed, or the session ends, the child is told too, and the
// menu ends (as the system ends it when this returns) only after it.
BOOL WINAPI while_waiting(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  if (HANDLE child = g_child.load()) ::WaitForSingleObject(child, INFINITE);
  return FALSE;
}

class ConsoleEventsWhileWaiting : public ProgramWatch {
 public:
  ConsoleEventsWhileWaiting() { ::SetConsoleCtrlHandler(while_waiting, TRUE); }
  ~ConsoleEventsWhileWaiting() override { ::SetConsoleCtrlHandler(while_waiting, FALSE); }
  ConsoleEventsWhileWaiting(const ConsoleEventsWhileWaiting&) = delete;
  ConsoleEventsWhileWaiting& operator=(const ConsoleEventsWhileWaiting&) = delete;

  void started(ProcessRef child) override { g_child = child; }
  void ended() override { g_child = nullptr; }
};

}  // namespace

ProgramOutcome SpawnStarter::run(const std::vector<std::string>& argv) {
  ConsoleEventsWhileWaiting events;
  return run_beside_menu(argv, events);
}

}  // namespace kesto::menu
