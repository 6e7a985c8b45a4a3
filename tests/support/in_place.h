// Another program acting on a file in place, as a DOS tool would: through a
// descriptor of its own, the file keeping its inode, and without locks.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace kesto::testing {

// Cuts the file to `length` bytes.
inline void cut_in_place(const std::filesystem::path& file, std::uint64_t length) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0) << file;
  EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(length)), 0);
  ::close(fd);
}

// Writes `bytes` over the file's bytes from `offset`.
inline void write_in_place(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0) << file;
  EXPECT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

inline std::uint64_t inode_of(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_ino) : 0;
}

}  // namespace kesto::testing
