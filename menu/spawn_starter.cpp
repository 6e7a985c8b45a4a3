#include "menu/spawn_starter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace kesto::menu {
namespace {

// While the child runs, Ctrl+C, Ctrl+\ and Ctrl+Z reach the whole foreground
// group: they are meant for the child, so the menu ignores them and the child
// gets the default actions back, unless the menu itself was started to
// ignore them. SIGCHLD is in its default state, so that the child can be
// waited for.
struct WaitAction {
  int signal;
  bool ignored;  // else the default action
};
constexpr WaitAction kWaitActions[] = {{SIGINT, true}, {SIGQUIT, true}, {SIGTSTP, true}, {SIGCHLD, false}};

class SignalsWhileWaiting {
 public:
  SignalsWhileWaiting() {
    sigemptyset(&for_child_);
    for (std::size_t i = 0; i < std::size(kWaitActions); ++i) {
      struct sigaction action {};
      action.sa_handler = kWaitActions[i].ignored ? SIG_IGN : SIG_DFL;
      sigemptyset(&action.sa_mask);
      ::sigaction(kWaitActions[i].signal, &action, &previous_[i]);
      bool was_ignored = !(previous_[i].sa_flags & SA_SIGINFO) && previous_[i].sa_handler == SIG_IGN;
      if (kWaitActions[i].ignored && !was_ignored) sigaddset(&for_child_, kWaitActions[i].signal);
    }
  }
  ~SignalsWhileWaiting() {
    for (std::size_t i = 0; i < std::size(kWaitActions); ++i)
      ::sigaction(kWaitActions[i].signal, &previous_[i], nullptr);
  }
  SignalsWhileWaiting(const SignalsWhileWaiting&) = delete;
  SignalsWhileWaiting& operator=(const SignalsWhileWaiting&) = delete;

  // The signals the child gets with their default actions.
  const sigset_t& defaults_for_child() const { return for_child_; }

  // The child has stopped (Ctrl+Z): the menu stops too, only now, so that the
  // shell takes the terminal back when the child has left it. When the menu
  // is continued, so is the child.
  void stop_with(pid_t child) const {
    if (!sigismember(&for_child_, SIGTSTP)) return;  // started where it must not stop
    struct sigaction stop {
    }, ignore;
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, &ignore);
    ::raise(SIGTSTP);
    ::sigaction(SIGTSTP, &ignore, nullptr);
    ::kill(child, SIGCONT);
  }

 private:
  struct sigaction previous_[std::size(kWaitActions)];
  sigset_t for_child_;
};

ProgramOutcome outcome_of(int status) {
  if (WIFSIGNALED(status)) return {ProgramOutcome::Kind::kKilled, WTERMSIG(status)};
  return {ProgramOutcome::Kind::kExited, WEXITSTATUS(status)};
}

}  // namespace

ProgramOutcome SpawnStarter::run(const std::vector<std::string>& argv) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {ProgramOutcome::Kind::kNotStarted, ec.value()};
  const std::string program = (self.parent_path() / argv.at(0)).string();

  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  SignalsWhileWaiting signals;
  posix_spawnattr_t attributes;
  if (int error = ::posix_spawnattr_init(&attributes); error != 0) return {ProgramOutcome::Kind::kNotStarted, error};
  ::posix_spawnattr_setsigdefault(&attributes, &signals.defaults_for_child());
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int error = ::posix_spawn(&pid, program.c_str(), nullptr, &attributes, args.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  if (error != 0) return {ProgramOutcome::Kind::kNotStarted, error};

  int status = 0;
  while (true) {
    if (::waitpid(pid, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (!WIFSTOPPED(status)) break;
    signals.stop_with(pid);
  }
  return outcome_of(status);
}

}  // namespace kesto::menu
