// Share violations against a real second process holding a lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "shared/files/record_file.h"
#include "shared/files/text_file.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace kesto {
namespace {

// Runs tests/tools/kesto_lock_holder on a file until destroyed.
class LockHolder {
 public:
  LockHolder(const std::string& mode, const std::string& path) {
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
    std::string program = std::string(KESTO_BIN_DIR) + "/kesto_lock_holder";
    char* argv[] = {program.data(), const_cast<char*>(mode.c_str()),
                    const_cast<char*>(path.c_str()), nullptr};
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
      if (n != 6 || std::string(reply, 6) != "ready\n") ADD_FAILURE() << mode << ": holder not ready";
    }
    ::close(from_child[0]);
  }
  ~LockHolder() { release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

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
};

struct LockCase {
  const char* mode;
  bool reading_refused;
  bool writing_refused;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.mode; }

// What each open meets: a share violation, or success.
Status read_shared() {
  auto file = RecordFile::open("KESTO.DAT", 4, FileAccess::kReadShared);
  return file.ok() ? Status() : Status(file.error());
}
Status read_text() {
  auto reader = TextReader::open("KESTO.DAT");
  return reader.ok() ? Status() : Status(reader.error());
}
Status read_write() {
  auto file = RecordFile::open("KESTO.DAT", 4, FileAccess::kReadWrite);
  return file.ok() ? Status() : Status(file.error());
}
Status create_text() {
  auto writer = TextWriter::create("KESTO.DAT");
  return writer.ok() ? writer->write("abcd") : Status(writer.error());
}

class ShareViolation : public ::testing::TestWithParam<LockCase> {};

void expect(const char* what, Status status, bool refused) {
  if (refused) {
    ASSERT_FALSE(status.ok()) << what;
    EXPECT_EQ(status.error(), Error::share()) << what;
  } else {
    EXPECT_TRUE(status.ok()) << what << ": " << status.error().number;
  }
}

TEST_P(ShareViolation, ReportedWhileHeldAndGoneOnceReleased) {
  kesto::testing::TempDir dir;
  dir.write("KESTO.DAT", "abcdefgh");
  LockHolder holder(GetParam().mode, "KESTO.DAT");
  expect("shared record read", read_shared(), GetParam().reading_refused);
  expect("text read", read_text(), GetParam().reading_refused);
  expect("record read/write", read_write(), GetParam().writing_refused);
  if (GetParam().writing_refused) {
    expect("text create", create_text(), true);
    EXPECT_EQ(dir.read("KESTO.DAT"), "abcdefgh") << "a refused create truncated the file";
  }
  holder.release();
  expect("shared record read after release", read_shared(), false);
  expect("record read/write after release", read_write(), false);
  expect("text create after release", create_text(), false);
}

INSTANTIATE_TEST_SUITE_P(Locks, ShareViolation,
                         ::testing::Values(LockCase{"fcntl-write", true, true},
                                           LockCase{"ofd-write", true, true},
                                           LockCase{"flock-ex", true, true},
                                           LockCase{"fcntl-read", false, true},
                                           LockCase{"flock-sh", false, true},
                                           LockCase{"open", false, false}),
                         [](const auto& test) {
                           std::string name = test.param.mode;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace kesto
