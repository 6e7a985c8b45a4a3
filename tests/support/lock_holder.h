// Another program holding a lock on a file, as a BBS node would: runs
// tests/tools/kesto_lock_holder until released.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

extern char** environ;

namespace kesto::testing {

// MODE is one of the tool's: fcntl-write, fcntl-read, ofd-write, ofd-record,
// flock-ex, flock-sh, open.
class LockHolder {
 public:
  LockHolder(const std::string& mode, const std::filesystem::path& file) {
    const std::string path = file.string();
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
    std::string program = std::string(KESTO_TOOL_DIR) + "/kesto_lock_holder";
    char* argv[] = {program.data(), const_cast<char*>(mode.c_str()), const_cast<char*>(path.c_str()), nullptr};
    int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    stop_ = to_child[1];
    if (spawned != 0) {
      pid_ = -1;
      ADD_FAILURE() << "cannot start " << program;
    } else {
      // The holder says "ready" once it has the lock.
      char reply[6] = {};
      ssize_t n = ::read(from_child[0], reply, sizeof reply);
      held_ = n == 6 && std::string(reply, 6) == "ready\n";
      if (!held_) ADD_FAILURE() << mode << ": holder not ready";
    }
    ::close(from_child[0]);
  }
  ~LockHolder() { release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool held() const { return held_; }
  void release() {
    if (stop_ >= 0) ::close(stop_);
    stop_ = -1;
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int stop_ = -1;
  bool held_ = false;
};

}  // namespace kesto::testing
