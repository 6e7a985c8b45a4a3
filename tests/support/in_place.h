// Another program acting on a file in place, as a DOS tool would: through an
// open of its own, the file keeping its identity, and without locks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "shared/files/file_ops.h"

namespace kesto::testing {

// Cuts the file to `length` bytes.
inline void cut_in_place(const std::filesystem::path& file, std::uint64_t length) {
  std::error_code ec;
  std::filesystem::resize_file(file, length, ec);
  EXPECT_FALSE(ec) << file << ": " << ec.message();
}

// Writes `bytes` over the file's bytes from `offset`.
inline void write_in_place(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes) {
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  ASSERT_TRUE(out.is_open()) << file;
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(out.flush().good()) << file;
}

// The file's number on its disk (the inode; the file index on Windows).
inline std::uint64_t inode_of(const std::filesystem::path& file) {
  ErrorOr<FileIdentity> identity = file_identity(file);
  return identity ? identity->inode : 0;
}

}  // namespace kesto::testing
