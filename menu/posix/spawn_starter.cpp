#include "menu/spawn_starter.h"

#include <signal.h>
#include <sys/types.h>

#include <cerrno>

namespace kesto::menu {
namespace {

// While the child runs, Ctrl+C, Ctrl+\ and Ctrl+Z reach the whole foreground
// group: they are meant for the child, so the menu catches them to do
// nothing, and the child, as any started program does with a caught signal,
// gets their default actions; unless the menu itself was started to ignore
// them, and the child with it. SIGTERM and SIGHUP may come to the menu alone
// (a kill, a closed session): they are passed on to the child, and the menu
// ends by them only once the child has ended, so that nothing is left
// drawing on the terminal. SIGCHLD is in its default state, so that the
// child can be waited for.
enum class WhileWaiting { kIgnored, kDefault, kPassedOn };
struct WaitAction {
  int signal;
  WhileWaiting action;
};
constexpr WaitAction kWaitActions[] = {{SIGINT, WhileWaiting::kIgnored},   {SIGQUIT, WhileWaiting::kIgnored},
                                       {SIGTSTP, WhileWaiting::kIgnored},  {SIGCHLD, WhileWaiting::kDefault},
                                       {SIGTERM, WhileWaiting::kPassedOn}, {SIGHUP, WhileWaiting::kPassedOn}};

volatile sig_atomic_t g_child = 0;     // the child being waited for, 0 before it started
volatile sig_atomic_t g_received = 0;  // the signal passed on, 0 while none came

// Async-signal-safe: kill only.
void pass_on(int sig) {
  const int saved_errno = errno;
  g_received = sig;
  if (g_child > 0) ::kill(static_cast<pid_t>(g_child), sig);
  errno = saved_errno;
}

void left_to_child(int) {}

bool is_ignored(const struct sigaction& action) {
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
}

class SignalsWhileWaiting : public ProgramWatch {
 public:
  SignalsWhileWaiting() {
    g_child = 0;
    g_received = 0;
    for (std::size_t i = 0; i < std::size(kWaitActions); ++i) {
      const WaitAction& wait = kWaitActions[i];
      ::sigaction(wait.signal, nullptr, &previous_[i]);
      // A signal the menu was started to ignore (nohup) stays ignored.
      if (wait.action != WhileWaiting::kDefault && is_ignored(previous_[i])) continue;
      struct sigaction action {};
      action.sa_handler = wait.action == WhileWaiting::kIgnored   ? left_to_child
                          : wait.action == WhileWaiting::kDefault ? SIG_DFL
                                                                  : pass_on;
      sigemptyset(&action.sa_mask);
      ::sigaction(wait.signal, &action, nullptr);
      if (wait.signal == SIGTSTP) child_may_stop_ = true;
    }
  }
  ~SignalsWhileWaiting() override {
    for (std::size_t i = 0; i < std::size(kWaitActions); ++i)
      ::sigaction(kWaitActions[i].signal, &previous_[i], nullptr);
  }
  SignalsWhileWaiting(const SignalsWhileWaiting&) = delete;
  SignalsWhileWaiting& operator=(const SignalsWhileWaiting&) = delete;

  // From now on SIGTERM and SIGHUP go on to the child; one that came while
  // it was being started goes on now.
  void started(ProcessRef child) override {
    g_child = child;
    if (g_received != 0) ::kill(child, g_received);
  }
  // The child has stopped (Ctrl+Z): the menu stops too, only now, so that the
  // shell takes the terminal back when the child has left it. When the menu
  // is continued, so is the child.
  void stopped(ProcessRef child) override {
    if (!child_may_stop_) return;  // started where it must not stop
    struct sigaction stop {
    }, caught;
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, &caught);
    ::raise(SIGTSTP);
    ::sigaction(SIGTSTP, &caught, nullptr);
    ::kill(child, SIGCONT);
  }
  // Nothing more goes to its number.
  void ended() override { g_child = 0; }

 private:
  struct sigaction previous_[std::size(kWaitActions)];
  bool child_may_stop_ = false;
};

}  // namespace

ProgramOutcome SpawnStarter::run(const std::vector<std::string>& argv) {
  ProgramOutcome outcome;
  {
    SignalsWhileWaiting signals;
    outcome = run_beside_menu(argv, signals);
  }
  // The menu ends as the signal would have ended it, with its own actions
  // (the console's) back.
  if (g_received != 0) ::raise(g_received);
  return outcome;
}

}  // namespace kesto::menu
