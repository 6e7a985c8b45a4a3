// Whole-file operations on host paths.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "shared/files/error.h"

namespace kesto {

// Directory search: does a file (not a folder) of this name exist?
bool file_exists(const std::filesystem::path& path);
ErrorOr<std::uint64_t> file_length(const std::filesystem::path& path);
Status remove_file(const std::filesystem::path& path);
// Renames in one step; a file already named `to` is replaced (rename(2)).
Status rename_file(const std::filesystem::path& from, const std::filesystem::path& to);
// Writes `bytes` to a new file beside `path`, flushes it to the disk and
// renames it over `path` in one step: `path` is always either the old file
// or the whole new one.
Status replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// replace_file for output made piece by piece: the pieces go to a new file
// beside `path`, and commit() flushes it and renames it over `path`. Until
// then `path` is untouched; a replacement dropped without commit() removes
// its new file.
class FileReplacement {
 public:
  static ErrorOr<FileReplacement> begin(const std::filesystem::path& path);
  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&&) = delete;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  Status write(std::string_view bytes);
  Status commit();

 private:
  FileReplacement(std::filesystem::path path, std::filesystem::path made, int fd);
  void discard();

  std::filesystem::path path_, made_;
  int fd_ = -1;
};

}  // namespace kesto
