// Record locks between processes: a program of the suite meets another's
// record lock by waiting for it, a lock that holds the whole file (a BBS
// node's) by a share violation, and the records it holds stay locked while
// it closes other descriptors of the same file.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "shared/files/record_file.h"
#include "tests/support/in_place.h"
#include "tests/support/lock_holder.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

using testing::LockHolder;

constexpr std::size_t kRecord = 126;

// Whether a lock request of some process now waits on a lock of the file
// (a "->" line of /proc/locks).
bool someone_waits_on(std::uint64_t inode) {
  std::ifstream locks("/proc/locks");
  const std::string file = ":" + std::to_string(inode) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("->") != std::string::npos && line.find(file) != std::string::npos) return true;
  return false;
}

// Another program's record lock on record 2, released as soon as someone
// waits on it (or once `done` is set, when nobody did).
class RecordWriter {
 public:
  RecordWriter() : lock_("ofd-record", "KESTO.DAT"), inode_(testing::inode_of("KESTO.DAT")) {
    EXPECT_TRUE(lock_.held());
    releaser_ = std::thread([this] {
      while (!done_ && !someone_waits_on(inode_)) std::this_thread::yield();
      waited_ = !done_;
      lock_.release();
    });
  }
  ~RecordWriter() { stop(); }
  // Whether someone had to wait for the lock.
  bool stop() {
    done_ = true;
    if (releaser_.joinable()) releaser_.join();
    return waited_;
  }
  bool released() const { return waited_; }

 private:
  LockHolder lock_;
  std::uint64_t inode_;
  std::atomic<bool> done_{false};
  std::atomic<bool> waited_{false};
  std::thread releaser_;
};

class RecordLocks : public ::testing::Test {
 protected:
  RecordLocks() { dir.write("KESTO.DAT", std::string(3 * kRecord, 'x')); }
  static RecordFile open_locked() {
    RecordFile file = RecordFile::open("KESTO.DAT", kRecord, FileAccess::kReadWrite).value();
    file.use_record_locks();
    return file;
  }
  testing::TempDir dir;
  std::array<std::uint8_t, kRecord> record{};
};

TEST_F(RecordLocks, AnOpenWaitsForAnotherProgramsRecordLock) {
  RecordWriter writer;
  auto file = RecordFile::open("KESTO.DAT", kRecord, FileAccess::kReadShared);
  EXPECT_TRUE(writer.stop());
  EXPECT_TRUE(file) << describe(file.error());
}

TEST_F(RecordLocks, AReadWaitsOnlyForTheRecordsItReads) {
  RecordFile file = open_locked();
  RecordWriter writer;
  ASSERT_TRUE(file.read(1, record));
  EXPECT_FALSE(writer.released());
  ASSERT_TRUE(file.read(2, record));
  EXPECT_TRUE(writer.stop());
  EXPECT_EQ(record[0], 'x');
}

// A node holding the whole file: the share violation the update retries,
// never a wait without end.
TEST_F(RecordLocks, AWholeFileLockIsAShareViolation) {
  RecordFile file = open_locked();
  {
    LockHolder node("fcntl-write", "KESTO.DAT");
    ASSERT_TRUE(node.held());
    EXPECT_EQ(file.read(1, record).error(), Error::share());
    EXPECT_EQ(file.write(1, record).error(), Error::share());
  }
  {
    LockHolder node("fcntl-read", "KESTO.DAT");
    ASSERT_TRUE(node.held());
    EXPECT_TRUE(file.read(1, record));
    EXPECT_EQ(file.write(1, record).error(), Error::share());
  }
  EXPECT_EQ(std::string(3 * kRecord, 'x'), dir.read("KESTO.DAT"));
}

// What another program's open of the file meets on records 1 and 2.
short lock_met() {
  const int fd = ::open("KESTO.DAT", O_RDONLY | O_CLOEXEC);
  struct flock probe {};
  probe.l_type = F_RDLCK;
  probe.l_whence = SEEK_SET;
  probe.l_len = 2 * kRecord;
  EXPECT_EQ(::fcntl(fd, F_OFD_GETLK, &probe), 0);
  ::close(fd);
  return probe.l_type;
}

TEST_F(RecordLocks, HeldRecordsStayLockedWhenAnotherDescriptorCloses) {
  RecordFile file = open_locked();
  ASSERT_TRUE(file.hold_records(1, 2, LockKind::kExclusive));
  const int other = ::open("KESTO.DAT", O_RDONLY | O_CLOEXEC);
  ::close(other);  // would take a process's own lock with it
  EXPECT_EQ(lock_met(), F_WRLCK);
  ASSERT_TRUE(file.write(2, record));  // inside the hold: no lock of its own to wait for
  file.release_records();
  EXPECT_EQ(lock_met(), F_UNLCK);
}

}  // namespace
}  // namespace kesto
