#include "menu/spawn_starter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "shared/console/outcome_channel.h"

extern char** environ;

namespace kesto::menu {
namespace {

// While the child runs, Ctrl+C, Ctrl+\ and Ctrl+Z reach the whole foreground
// group: they are meant for the child, so the menu ignores them and the child
// gets the default actions back, unless the menu itself was started to
// ignore them. SIGTERM and SIGHUP may come to the menu alone (a kill, a
// closed session): they are passed on to the child, and the menu ends by
// them only once the child has ended, so that nothing is left drawing on the
// terminal. SIGCHLD is in its default state, so that the child can be waited
// for.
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

bool is_ignored(const struct sigaction& action) {
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
}

class SignalsWhileWaiting {
 public:
  SignalsWhileWaiting() {
    g_child = 0;
    g_received = 0;
    sigemptyset(&for_child_);
    for (std::size_t i = 0; i < std::size(kWaitActions); ++i) {
      const WaitAction& wait = kWaitActions[i];
      ::sigaction(wait.signal, nullptr, &previous_[i]);
      const bool was_ignored = is_ignored(previous_[i]);
      // A signal the menu was started to ignore (nohup) stays ignored.
      if (wait.action == WhileWaiting::kPassedOn && was_ignored) continue;
      struct sigaction action {};
      action.sa_handler = wait.action == WhileWaiting::kIgnored   ? SIG_IGN
                          : wait.action == WhileWaiting::kDefault ? SIG_DFL
                                                                  : pass_on;
      sigemptyset(&action.sa_mask);
      ::sigaction(wait.signal, &action, nullptr);
      if (wait.action == WhileWaiting::kIgnored && !was_ignored) sigaddset(&for_child_, wait.signal);
    }
  }
  ~SignalsWhileWaiting() {
    for (std::size_t i = 0; i < std::size(kWaitActions); ++i)
      ::sigaction(kWaitActions[i].signal, &previous_[i], nullptr);
  }
  SignalsWhileWaiting(const SignalsWhileWaiting&) = delete;
  SignalsWhileWaiting& operator=(const SignalsWhileWaiting&) = delete;

  // From now on SIGTERM and SIGHUP go on to `child`; one that came while it
  // was being started goes on now.
  void pass_on_to(pid_t child) const {
    g_child = child;
    if (g_received != 0) ::kill(child, g_received);
  }
  // The child has been waited for: nothing more goes to its number.
  void child_ended() const { g_child = 0; }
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

// The pipe a started program tells its outcome line through. The read end
// stays with the menu; the write end goes to the child alone.
class OutcomePipe {
 public:
  OutcomePipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    read_ = fds[0];
    write_ = fds[1];
  }
  ~OutcomePipe() {
    close_write_end();
    if (read_ >= 0) ::close(read_);
  }
  OutcomePipe(const OutcomePipe&) = delete;
  OutcomePipe& operator=(const OutcomePipe&) = delete;

  // The environment for the child: this one, the channel variable naming the
  // write end (which the child inherits) instead of any it held.
  std::vector<std::string> child_environment() const {
    std::vector<std::string> environment;
    const std::string prefix = std::string(kOutcomeChannelVariable) + "=";
    for (char** variable = environ; *variable; ++variable)
      if (std::strncmp(*variable, prefix.c_str(), prefix.size()) != 0) environment.emplace_back(*variable);
    if (write_ >= 0 && ::fcntl(write_, F_SETFD, 0) == 0) environment.push_back(prefix + std::to_string(write_));
    return environment;
  }
  // The menu keeps no write end: the child's is the only one.
  void close_write_end() {
    if (write_ >= 0) ::close(write_);
    write_ = -1;
  }
  // The last line the child wrote, once it has ended; what the pipe holds is
  // read without waiting, so a program the child left running cannot hold
  // the menu.
  std::string last_line() const {
    if (read_ < 0) return {};
    std::string bytes;
    char buffer[4096];
    while (true) {
      const ssize_t got = ::read(read_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
      // Only the last line counts: keep no more than one can be.
      if (bytes.size() > 2 * sizeof buffer) bytes.erase(0, bytes.size() - sizeof buffer);
    }
    while (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
    const std::size_t start = bytes.rfind('\n');
    return start == std::string::npos ? bytes : bytes.substr(start + 1);
  }

 private:
  int read_ = -1;
  int write_ = -1;
};

ProgramOutcome outcome_of(int status) {
  if (WIFSIGNALED(status)) return {ProgramOutcome::Kind::kKilled, WTERMSIG(status)};
  return {ProgramOutcome::Kind::kExited, WEXITSTATUS(status)};
}

// Starts the program and waits for it, passing signals on meanwhile.
ProgramOutcome run_and_wait(const std::vector<std::string>& argv) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {ProgramOutcome::Kind::kNotStarted, ec.value()};
  const std::string program = (self.parent_path() / argv.at(0)).string();

  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  OutcomePipe channel;
  std::vector<std::string> environment = channel.child_environment();
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  SignalsWhileWaiting signals;
  posix_spawnattr_t attributes;
  if (int error = ::posix_spawnattr_init(&attributes); error != 0) return {ProgramOutcome::Kind::kNotStarted, error};
  ::posix_spawnattr_setsigdefault(&attributes, &signals.defaults_for_child());
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int error = ::posix_spawn(&pid, program.c_str(), nullptr, &attributes, args.data(), envp.data());
  ::posix_spawnattr_destroy(&attributes);
  channel.close_write_end();
  if (error != 0) return {ProgramOutcome::Kind::kNotStarted, error};
  signals.pass_on_to(pid);

  int status = 0;
  while (true) {
    if (::waitpid(pid, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (!WIFSTOPPED(status)) break;
    signals.stop_with(pid);
  }
  signals.child_ended();
  ProgramOutcome outcome = outcome_of(status);
  outcome.line = channel.last_line();
  return outcome;
}

}  // namespace

ProgramOutcome SpawnStarter::run(const std::vector<std::string>& argv) {
  ProgramOutcome outcome = run_and_wait(argv);
  // The menu ends as the signal would have ended it, with its own actions
  // (the console's) back.
  if (g_received != 0) ::raise(g_received);
  return outcome;
}

}  // namespace kesto::menu
