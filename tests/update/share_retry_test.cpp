// Share violations: a second process holds an exclusive lock on a file the
// update opens; the run waits and retries, and gives up after the limit.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/update/pcboard_tree.h"

namespace kesto::testing {
namespace {

// A child process that holds flock(LOCK_EX) on a file until released.
class LockHolder {
 public:
  explicit LockHolder(const std::filesystem::path& file) {
    int ready[2], release[2];
    // If a pipe cannot be made, pid_ stays -1 and held_ false, so held() tells the test and
    // release() does nothing.
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    // The child drops its copy of the release pipe's write end; with it open, its read below would
    // never see the parent's end close.
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      const int fd = ::open(file.c_str(), O_RDWR);
      // Exiting without the byte closes the child's end of the ready pipe, which the parent reads
      // as a lock not taken.
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
      (void)!::write(ready[1], "L", 1);
      char byte;
      (void)!::read(release[0], &byte, 1);  // a byte or the parent's end
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 0;
    // Waits until the child has the lock or has exited: one byte means held, end of input means
    // not. This needs the parent's own write end closed first.
    held_ = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~LockHolder() { release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool held() const { return held_; }
  // Closing the pipe ends the child's read, and its exit drops the lock. Waiting for that exit
  // means the lock is gone on return, so the next retry can succeed. Setting pid_ to 0 makes a
  // second call, such as the destructor's, do nothing.
  void release() {
    if (pid_ <= 0) return;
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

class ShareRetry : public PcboardTree {
 protected:
  ShareRetry() {
    console_.on_wait([this](double seconds) {
      if (seconds == 1) ++retry_waits_;
      // Runs after the count is raised, so a hook that tests for 3 acts during the third wait.
      if (on_retry_wait_) on_retry_wait_();
    });
  }
  // The scrolling rows as one text, so that a message wrapped at column 80
  // reads whole.
  std::string band() const {
    std::string text;
    for (int row = 2; row <= kScreenRows; ++row) text += console_.row_text(row);
    return text;
  }
  bool band_has(const std::string& text) const { return band().find(text) != std::string::npos; }

  int retry_waits_ = 0;
  std::function<void()> on_retry_wait_;
};

constexpr const char* kBlt1 = "C:\\PCB\\CONF1\\BLT.LST";
constexpr const char* kDoors2 = "C:\\PCB\\CONF2\\DOORS.LST";

TEST_F(ShareRetry, ListHeldThreeSecondsIsRetriedThreeTimesThenCounted) {
  put(kBlt1, std::string(90, 'b'));
  cnames({{.name = "Main Board"}, {.name = "Conf 1", .bulletins = kBlt1}});
  LockHolder holder(host(kBlt1));
  ASSERT_TRUE(holder.held());
  on_retry_wait_ = [&] {
    if (retry_waits_ == 3) holder.release();
  };

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(retry_waits_, 3);
  // The blank after the number keeps "Attempt # 1" from matching 10 or 11.
  for (int attempt = 1; attempt <= 3; ++attempt)
    EXPECT_TRUE(band_has("KESTOU: SHARE VIOLATION ON:(C:\\PCB\\CONF1\\BLT.LST) Attempt # " +
                         std::to_string(attempt) + " "))
        << band();
  EXPECT_FALSE(band_has("Attempt # 4 "));
  // Record 2 is Conf 1, since records count from 1 here; its 90-byte list counts as 3 once the
  // lock is gone.
  EXPECT_EQ(get16(record(data(), 2), 92), 3);
}

TEST_F(ShareRetry, ListHeldLongerIsGivenUpAfter119AndTheNextViolationAtOnce) {
  put(kBlt1, std::string(90, 'b'));
  put(kDoors2, "CHAT\r\n");
  cnames({{.name = "Main Board"}, {.name = "Conf 1", .bulletins = kBlt1},
          {.name = "Conf 2", .doors = kDoors2}});
  LockHolder blt(host(kBlt1));
  // This child inherits the write end of blt's release pipe, so blt's child can end only after
  // this one; destruction in reverse order sees to that.
  LockHolder doors(host(kDoors2));
  ASSERT_TRUE(blt.held() && doors.held());

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);  // the run itself completed
  EXPECT_EQ(retry_waits_, 119);
  // 119 waits adding up to 119 seconds leave no room for a wait on the second file.
  EXPECT_EQ(console_.waited_seconds(), 119);
  EXPECT_TRUE(band_has("(C:\\PCB\\CONF1\\BLT.LST) Attempt # 119 ")) << band();
  EXPECT_FALSE(band_has("Attempt # 120"));
  EXPECT_TRUE(band_has("KESTOu: Program Could Not Access (C:\\PCB\\CONF1\\BLT.LST ABORTED!"));
  EXPECT_TRUE(band_has("KESTOu: Program Could Not Access (C:\\PCB\\CONF2\\DOORS.LST ABORTED!"));
  // The retries are used up for the whole run, not per file.
  EXPECT_FALSE(band_has("CONF2\\DOORS.LST) Attempt"));
  EXPECT_EQ(get16(record(data(), 2), 92), 0);
  EXPECT_EQ(get16(record(data(), 3), 96), 0);
  EXPECT_EQ(data().size(), 3u * 126);
}

TEST_F(ShareRetry, ConfigurationHeldAtStartUpEndsTheRunWithItsMessage) {
  cnames({{.name = "Main Board"}});
  LockHolder holder(dir_.path() / "KESTO.CFG");
  ASSERT_TRUE(holder.held());

  auto outcome = run();

  EXPECT_NE(outcome.exit_status, 0);
  EXPECT_EQ(retry_waits_, 119);
  EXPECT_TRUE(band_has("KESTOU: SHARE VIOLATION ON:(KESTO.CFG) Attempt # 119 ")) << band();
  EXPECT_TRUE(band_has("KESTOu: Program Could Not Access (KESTO.CFG ABORTED!"));
  EXPECT_TRUE(band_has("ConfigFile Missing or Error: OPEN"));
  // The run ends before the first conference, so no data file is created either.
  EXPECT_FALSE(band_has("CONF#"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "KESTO.DAT"));
}

}  // namespace
}  // namespace kesto::testing
