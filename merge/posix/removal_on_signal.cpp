#include "merge/removal_on_signal.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace kesto::merge {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Set before the handlers are installed and not changed while they are.
char g_path[PATH_MAX];
struct sigaction g_previous[std::size(kSignals)];
bool g_installed[std::size(kSignals)];

// Async-signal-safe: unlink, sigaction and raise only.
void on_signal(int sig) {
  const int saved_errno = errno;
  if (g_path[0] != '\0') ::unlink(g_path);
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    if (kSignals[i] == sig) ::sigaction(sig, &g_previous[i], nullptr);
  // Blocked while this handler runs: the earlier action takes it as soon as
  // the handler returns.
  ::raise(sig);
  errno = saved_errno;
}

}  // namespace

RemovalOnSignal::RemovalOnSignal(const std::filesystem::path& path) {
  const std::string& text = path.native();
  if (text.size() >= sizeof g_path) return;  // no path that long names KESTO.TMP in practice
  std::memcpy(g_path, text.c_str(), text.size() + 1);
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) sigaddset(&action.sa_mask, sig);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    ::sigaction(kSignals[i], nullptr, &g_previous[i]);
    // A signal the program was started to ignore (nohup) stays ignored.
    const bool ignored = !(g_previous[i].sa_flags & SA_SIGINFO) && g_previous[i].sa_handler == SIG_IGN;
    g_installed[i] = !ignored && ::sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

RemovalOnSignal::~RemovalOnSignal() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    if (g_installed[i]) ::sigaction(kSignals[i], &g_previous[i], nullptr);
  g_path[0] = '\0';
}

}  // namespace kesto::merge
