// A program of the suite, or a tool of the tests, running beside the test.
// POSIX only: for the tests in posix/ folders.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace kesto::testing {

// A program run as a process of its own in `folder`, without a terminal
// (TERM=dumb): what the test writes goes to its standard input as the test
// goes on, and its standard output and error are read as they come, so that
// the test acts on files at the moment the program has reached a point.
class ChildProgram {
 public:
  ChildProgram(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& folder) {
    ::signal(SIGPIPE, SIG_IGN);  // a program that ended takes no more keys
    int to_child[2];
    int from_child[2];
    if (::pipe2(to_child, O_CLOEXEC) != 0 || ::pipe2(from_child, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"TERM=dumb"};
    for (char** e = environ; *e != nullptr; ++e)
      if (!std::string_view(*e).starts_with("TERM=")) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
      pid_ = -1;
      ADD_FAILURE() << "cannot start " << program;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    input_ = to_child[1];
    output_ = from_child[0];
  }
  ~ChildProgram() { finish(); }
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  void send(std::string_view keys) {
    if (input_ < 0) return;
    EXPECT_EQ(::write(input_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Reads its output on to the end of the next `marker`; false when the
  // program ended (or stayed silent for 20 seconds) before it.
  bool read_until(std::string_view marker) {
    while (true) {
      if (std::size_t at = log_.find(marker, seen_); at != std::string::npos) {
        seen_ = at + marker.size();
        return true;
      }
      if (!read_some()) return false;
    }
  }
  // Ends its input, reads the rest of its output and waits for it to end:
  // its exit status.
  int finish() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    while (read_some()) {
    }
    if (output_ >= 0) ::close(output_);
    output_ = -1;
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    return status_;
  }
  const std::string& log() const { return log_; }

 private:
  bool read_some() {
    if (output_ < 0) return false;
    pollfd ready{output_, POLLIN, 0};
    if (::poll(&ready, 1, 20000) != 1) return false;
    char chunk[4096];
    const ssize_t n = ::read(output_, chunk, sizeof chunk);
    if (n <= 0) return false;
    log_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int status_ = -1;
  std::string log_;
  std::size_t seen_ = 0;
};

}  // namespace kesto::testing
