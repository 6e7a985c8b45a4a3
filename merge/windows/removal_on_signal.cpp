#include <windows.h>

#include <mutex>
#include <string>

#include "merge/removal_on_signal.h"

namespace kesto::merge {
namespace {

// The handler runs on a thread of its own, while the run goes on.
std::mutex g_mutex;
std::wstring g_path;

BOOL WINAPI on_control(DWORD) {
  {
    const std::lock_guard<std::mutex> hold(g_mutex);
    if (!g_path.empty()) ::DeleteFileW(g_path.c_str());
  }
  // The next handler (the console's, else the system's) ends the process.
  return FALSE;
}

}  // namespace

RemovalOnSignal::RemovalOnSignal(const std::filesystem::path& path) {
  {
    const std::lock_guard<std::mutex> hold(g_mutex);
    g_path = path.native();
  }
  ::SetConsoleCtrlHandler(on_control, TRUE);
}

RemovalOnSignal::~RemovalOnSignal() {
  ::SetConsoleCtrlHandler(on_control, FALSE);
  const std::lock_guard<std::mutex> hold(g_mutex);
  g_path.clear();
}

}  // namespace kesto::merge
