// Stands in for a program that the sysop interrupts with Ctrl+C: sends
// Ctrl+C to every program on its console (itself and the menu that started
// it), and once its own handler has had it tells "interrupted" on its
// outcome channel and ends with 0; with 2 when the console took no event, 3
// when none came in ten seconds.
#include <windows.h>

#include "shared/console/outcome_channel.h"

namespace {

HANDLE g_seen = nullptr;

BOOL WINAPI on_event(DWORD event) {
  if (event != CTRL_C_EVENT) return FALSE;
  ::SetEvent(g_seen);
  return TRUE;
}

}  // namespace

int main() {
  g_seen = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ::SetConsoleCtrlHandler(on_event, TRUE);
  if (!::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) return 2;
  if (::WaitForSingleObject(g_seen, 10000) != WAIT_OBJECT_0) return 3;
  kesto::send_outcome("interrupted");
  return 0;
}
