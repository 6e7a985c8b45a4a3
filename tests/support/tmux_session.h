// A program run inside a real terminal for a test: a detached tmux session on
// a private server, keys sent with send-keys, the screen read with
// capture-pane. The pane stays readable after the program ends
// (remain-on-exit); tmux then writes "Pane is dead ..." on the last row, which
// can scroll the normal screen up by one row.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kesto::testing {

class TmuxSession {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // Starts `command` (run by /bin/sh -c inside the pane) at 80x25, or the
  // given size. TERM in `env` becomes the pane's TERM (tmux's
  // default-terminal); the other variables are set in the pane. The shell
  // records the exit status when the command ends.
  explicit TmuxSession(const std::string& command, const Environment& env = {}, const std::filesystem::path& cwd = {},
                       int width = 80, int height = 25)
      : socket_(unique_socket_name()) {
    std::string term = "tmux-256color";
    std::vector<std::string> args = {
        "start-server", ";", "set-option", "-g", "remain-on-exit", "on",   ";", "set-option", "-g", "default-shell",
        "/bin/sh",      ";", "set-option", "-g", "history-limit",  "1000", ";"};
    std::vector<std::string> session = {"new-session",         "-d", "-s", "main", "-x", std::to_string(width), "-y",
                                        std::to_string(height)};
    for (const auto& [name, value] : env) {
      if (name == "TERM") {
        term = value;
      } else {
        session.push_back("-e");
        session.push_back(name + "=" + value);
      }
    }
    if (!cwd.empty()) {
      session.push_back("-c");
      session.push_back(cwd.string());
    }
    status_file_ = (std::filesystem::temp_directory_path() / (socket_ + ".status")).string();
    session.push_back(command + "; echo $? > '" + status_file_ + "'");
    args.insert(args.end(), {"set-option", "-g", "default-terminal", term, ";"});
    args.insert(args.end(), session.begin(), session.end());
    // The server forks off this first client: it must not inherit a pipe.
    started_ = tmux(args, false).status == 0;
    if (started_) socket_path_ = format("#{socket_path}");
  }

  // Ends the server and everything in it, and removes its socket.
  ~TmuxSession() {
    tmux({"kill-server"});
    if (!socket_path_.empty()) ::unlink(socket_path_.c_str());
    ::unlink(status_file_.c_str());
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux is installed (on PATH).
  static bool available() { return run({"tmux", "-V"}).status == 0; }

  bool started() const { return started_; }

  // Each item is a tmux key name ("F1", "M-x", "Up", "Escape", "Enter"), or
  // literal text when `literal` is set.
  bool send_keys(const std::vector<std::string>& keys, bool literal = false) const {
    std::vector<std::string> args = {"send-keys", "-t", "main"};
    if (literal) args.push_back("-l");
    args.insert(args.end(), keys.begin(), keys.end());
    return tmux(args).status == 0;
  }
  bool send_text(const std::string& text) const { return send_keys({text}, true); }

  // Resizes the window (the program gets SIGWINCH).
  bool resize(int width, int height) const {
    return tmux({"resize-window", "-t", "main", "-x", std::to_string(width), "-y", std::to_string(height)}).status == 0;
  }

  // The visible pane, one line per row; with_escapes adds the SGR colour
  // codes, with_history the lines scrolled off the top before them.
  std::string capture(bool with_escapes = false, bool with_history = false) const {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", "main"};
    if (with_escapes) args.push_back("-e");
    if (with_history) args.insert(args.end(), {"-S", "-"});
    return tmux(args).output;
  }

  // Polls the pane every 50 ms until it shows `text`.
  bool wait_for(const std::string& text, double seconds = 5.0) const {
    return poll(seconds, [&] { return capture().find(text) != std::string::npos; });
  }
  // Polls until the pane's program has ended.
  bool wait_dead(double seconds = 5.0) const {
    return poll(seconds, [&] { return pane_dead(); });
  }

  // The command has ended. The pane's shell writes the exit status to a file
  // of ours: tmux itself can be seconds late in reaping a pane under load.
  bool pane_dead() const { return read_status().has_value(); }
  // Exit status of the ended command (128 + n when signal n ended it);
  // nullopt while it runs.
  std::optional<int> exit_status() const { return read_status(); }
  // Signal that ended the command, 0 when none did.
  int exit_signal() const {
    auto status = read_status();
    return status && *status > 128 ? *status - 128 : 0;
  }
  // The pane shows the alternate screen (a full-screen program is on).
  bool alternate_on() const { return format("#{alternate_on}") == "1"; }

  // Sends `signal` to the pane's process group (the shell and the program).
  bool kill(int signal) const {
    pid_t pid = static_cast<pid_t>(std::atol(format("#{pane_pid}").c_str()));
    if (pid <= 0) return false;
    return ::kill(-pid, signal) == 0 || ::kill(pid, signal) == 0;
  }

  // Value of a tmux format for the pane, e.g. "#{cursor_x}".
  std::string format(const std::string& fmt) const {
    std::string out = tmux({"display-message", "-p", "-t", "main", fmt}).output;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

 private:
  struct Result {
    int status = -1;
    std::string output;
  };

  template <typename Done>
  static bool poll(double seconds, Done done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  Result tmux(std::vector<std::string> args, bool collect_output = true) const {
    args.insert(args.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
    return run(args, collect_output);
  }

  // Runs a program (no shell), collecting its standard output if asked. The
  // program gets no descriptor of ours beyond 0-2.
  static Result run(const std::vector<std::string>& args, bool collect_output = true) {
    int out[2];
    if (collect_output) {
      if (::pipe(out) != 0) return {};
    } else {
      out[0] = ::open("/dev/null", O_RDONLY);
      out[1] = ::open("/dev/null", O_WRONLY);
    }
    pid_t pid = ::fork();
    if (pid < 0) {
      ::close(out[0]);
      ::close(out[1]);
      return {};
    }
    if (pid == 0) {
      // The tmux server reaps its panes on SIGCHLD: it must not inherit a
      // blocked or ignored one from the test runner.
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::signal(SIGCHLD, SIG_DFL);
      int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(out[1], 1);
      ::dup2(null, 2);
      for (int fd = 3; fd < 1024; ++fd) ::close(fd);
      std::vector<char*> argv;
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    Result result;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  static std::string unique_socket_name() {
    static std::atomic<int> counter{0};
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return "kesto-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(ticks % 1000000);
  }

  std::optional<int> read_status() const {
    std::ifstream in(status_file_);
    std::string line;
    if (!std::getline(in, line) || in.eof()) return std::nullopt;  // not written whole yet
    return std::atoi(line.c_str());
  }

  std::string socket_;
  std::string socket_path_;
  std::string status_file_;
  bool started_ = false;
};

}  // namespace kesto::testing
