// Another program holding a lock on a file, as a BBS node would: runs
// tests/tools/kesto_lock_holder until released.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/child_program.h"

namespace kesto::testing {

// Linux only: the holder (tests/tools/posix) takes flock and fcntl locks.
// MODE is one of the tool's: fcntl-write, fcntl-read, ofd-write, ofd-record,
// flock-ex, flock-sh, open.
class LockHolder {
 public:
  LockHolder(const std::string& mode, const std::filesystem::path& file)
      : holder_(std::string(KESTO_TOOL_DIR) + "/kesto_lock_holder", {mode, file.string()},
                std::filesystem::current_path()) {
    // The holder says "ready" once it has the lock.
    held_ = holder_.read_until("ready\n");
    if (!held_) ADD_FAILURE() << mode << ": holder not ready";
  }
  ~LockHolder() { release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool held() const { return held_; }
  // Ends the holder's input: it lets go of the lock and ends.
  void release() {
    if (released_) return;
    released_ = true;
    EXPECT_EQ(holder_.finish(), 0) << holder_.log();
  }

 private:
  ChildProgram holder_;
  bool held_ = false;
  bool released_ = false;
};

}  // namespace kesto::testing
