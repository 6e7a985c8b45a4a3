// A file read through once: a pipe's bytes until its writer goes, and a
// terminal refused.
#include "shared/files/read_through.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "shared/files/host_calls.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

// Opens a FIFO and a pseudo-terminal with open_read_through, expecting a descriptor for the first
// and an error naming the path for the second. The helper reads 3 bytes at a time, so 11 bytes
// arrive as 3, 3, 3 and 2 before a count of 0 ends the loop.
std::string read_to_end(int fd) {
  std::string all;
  std::array<char, 3> piece{};
  for (;;) {
    ErrorOr<std::size_t> got = host::read(fd, piece);
    EXPECT_TRUE(got.ok());
    if (!got || *got == 0) return all;
    all.append(piece.data(), *got);
  }
}

TEST(ReadThrough, APipeIsReadUntilItsWriterHasGone) {
  testing::TempDir dir;
  ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
  ErrorOr<UniqueFd> fd = open_read_through("PIPE");
  ASSERT_TRUE(fd.ok());
  // The reading end is opened first, so this open finds a reader and returns at once. Both ends
  // belong to one thread, so neither open may wait for the other.
  const int writer = ::open("PIPE", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "one piece\r\n", 11), 11);
  ::close(writer);
  EXPECT_EQ(read_to_end(fd->get()), "one piece\r\n");
}

TEST(ReadThrough, ATerminalIsRefused) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string terminal = ::ptsname(master);
  ErrorOr<UniqueFd> fd = open_read_through(terminal);
  ::close(master);
  ASSERT_FALSE(fd.ok());
  EXPECT_EQ(fd.error().number, kPathFileAccessError);
  EXPECT_EQ(fd.error().file, terminal);
}

}  // namespace
}  // namespace kesto
