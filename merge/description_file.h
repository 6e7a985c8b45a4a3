// KESTO.TMP: the description of every accepted source line as a 77-byte
// record, record n for line n, written in line order while the source is
// loaded and read back by record number while the conferences are reviewed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "shared/files/error.h"

namespace kesto::merge {

// The one open of the scratch file: a leftover of that name is removed and
// the file created anew, never through a symbolic link and never shared with
// a file another program made meanwhile.
ErrorOr<int> create_scratch_file(const std::filesystem::path& path);

class DescriptionFile {
 public:
  static constexpr std::size_t kRecordLength = 77;

  static ErrorOr<DescriptionFile> create(const std::filesystem::path& path);

  DescriptionFile(DescriptionFile&& other) noexcept;
  DescriptionFile& operator=(DescriptionFile&& other) noexcept;
  DescriptionFile(const DescriptionFile&) = delete;
  DescriptionFile& operator=(const DescriptionFile&) = delete;
  ~DescriptionFile();

  // The next record: the description blank-padded or cut to 77 characters.
  Status append(std::string_view description);
  // Writes out what append() still holds; call before the first read.
  Status flush();
  // Record n (from 1) as 77 characters.
  ErrorOr<std::string> read(std::uint32_t n);

 private:
  explicit DescriptionFile(int fd);
  int fd_ = -1;
  std::string pending_;  // appended records not written yet
};

}  // namespace kesto::merge
