#include "shared/program_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace kesto {
namespace {

// The pipe a started program tells its outcome line through. The read end
// stays with the caller; the write end goes to the child alone.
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

  // The environment for the child: this one, `variable` naming the write
  // end (which the child inherits) instead of any value it held.
  std::vector<std::string> child_environment(const char* variable) const {
    std::vector<std::string> environment;
    const std::string prefix = std::string(variable) + "=";
    for (char** entry = environ; *entry; ++entry)
      if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) environment.emplace_back(*entry);
    if (write_ >= 0 && ::fcntl(write_, F_SETFD, 0) == 0) environment.push_back(prefix + std::to_string(write_));
    return environment;
  }
  // The caller keeps no write end: the child's is the only one.
  void close_write_end() {
    if (write_ >= 0) ::close(write_);
    write_ = -1;
  }
  // The last line the child wrote, once it has ended; what the pipe holds is
  // read without waiting, so a program the child left running cannot hold
  // the caller.
  std::string last_line() const {
    OutcomeLine last;
    char buffer[4096];
    while (read_ >= 0) {
      const ssize_t got = ::read(read_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      last.add(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    return last.line();
  }

 private:
  int read_ = -1;
  int write_ = -1;
};

ProgramEnd end_of(int status) {
  if (WIFSIGNALED(status)) return {ProgramEnd::Kind::kKilled, WTERMSIG(status)};
  return {ProgramEnd::Kind::kExited, WEXITSTATUS(status)};
}

}  // namespace

std::optional<std::filesystem::path> program_beside_self(std::string_view name, std::error_code& error) {
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return self.parent_path() / name;
}

ProgramEnd run_program(const std::filesystem::path& program, const std::vector<std::string>& argv,
                       const ProgramStart& start) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  std::optional<OutcomePipe> channel;
  std::vector<std::string> environment;
  std::vector<char*> envp;
  if (start.outcome_variable) {
    channel.emplace();
    environment = channel->child_environment(start.outcome_variable);
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
  }

  pid_t pid = 0;
  const int error =
      ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), channel ? envp.data() : environ);
  if (channel) channel->close_write_end();
  if (error != 0) return {ProgramEnd::Kind::kNotStarted, error};
  if (start.watch) start.watch->started(pid);

  int status = 0;
  bool waited = false;
  while (true) {
    if (::waitpid(pid, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (!WIFSTOPPED(status)) {
      waited = true;
      break;
    }
    if (start.watch) start.watch->stopped(pid);
  }
  if (start.watch) start.watch->ended();
  // A program that could not be waited for did not end well.
  ProgramEnd end = waited ? end_of(status) : ProgramEnd{ProgramEnd::Kind::kExited, 1};
  if (channel) end.line = channel->last_line();
  return end;
}

std::optional<std::string> start_error_text(int error) {
  // Untranslated, as the rest of the suite's words.
  if (const char* text = ::strerrordesc_np(error)) return text;
  return std::nullopt;
}

std::optional<std::string> signal_text(int signal) {
  if (const char* text = ::sigdescr_np(signal)) return text;
  return std::nullopt;
}

}  // namespace kesto
