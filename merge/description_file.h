// KESTO.TMP: the description of every accepted source line as a 77-byte
// record, record n for line n, written in line order while the source is
// loaded and read back by record number while the conferences are reviewed:
// from a copy in memory for the first records (up to a bounded size), from
// the file for the rest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "shared/files/error.h"
#include "shared/files/unique_fd.h"
#include "shared/prefetch.h"

namespace kesto::merge {

class DescriptionFile {
 public:
  static constexpr std::size_t kRecordLength = 77;

  static ErrorOr<DescriptionFile> create(const std::filesystem::path& path);

  // The next record: the description blank-padded or cut to 77 characters.
  Status append(std::string_view description);
  // Writes out what append() still holds; call before the first read.
  Status flush();
  // Record n (from 1) as 77 characters; only after the last append (on
  // Windows a read moves the place the next append would write at).
  ErrorOr<std::string> read(std::uint32_t n);
  // A hint that record n is read soon: a copy in memory is fetched meanwhile.
  void read_soon(std::uint32_t n) const {
    const std::uint64_t at = std::uint64_t{n - 1} * kRecordLength;
    if (n == 0 || at + kRecordLength > kept_.size()) return;
    prefetch_line(kept_.data() + at);
    prefetch_line(kept_.data() + at + kRecordLength - 1);
  }

 private:
  explicit DescriptionFile(UniqueFd fd);
  UniqueFd fd_;
  std::string pending_;  // appended records not written yet
  std::string kept_;     // the first records, as written
};

}  // namespace kesto::merge
