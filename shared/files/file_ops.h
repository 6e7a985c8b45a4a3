// Whole-file operations on host paths.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "shared/files/error.h"
#include "shared/files/unique_fd.h"

namespace kesto {

// Directory search: does a file (not a folder) of this name exist?
bool file_exists(const std::filesystem::path& path);
ErrorOr<std::uint64_t> file_length(const std::filesystem::path& path);
Status remove_file(const std::filesystem::path& path);
// Renames in one step; a file already named `to` is replaced (rename(2)).
Status rename_file(const std::filesystem::path& from, const std::filesystem::path& to);
// Do the two paths name one file (the same device and inode, through any
// link)? Paths of which one does not exist yet are the same file when they
// lead to the same place.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// A new file written beside `path` that takes its place in one step when it
// is committed. Until then `path` stays as it was; a replacement that fails,
// is dropped or is killed leaves no new file behind (where the file system
// has no unnamed files, the next replacement of `path` removes a killed
// one's). The new file keeps the old one's permissions.
class Replacement {
 public:
  static ErrorOr<Replacement> begin(const std::filesystem::path& path);
  Replacement(Replacement&& other) noexcept;
  Replacement& operator=(Replacement&& other) noexcept;
  ~Replacement();

  int fd() const { return fd_.get(); }
  // Flushes the new file to the disk, closes it and renames it over `path`.
  Status commit();

 private:
  Replacement(UniqueFd fd, std::filesystem::path path, std::filesystem::path named);
  // Gives an unnamed new file the name it is renamed from.
  Status name_new_file();
  void drop();
  UniqueFd fd_;
  std::filesystem::path path_;
  // The new file's own name; empty while it has none.
  std::filesystem::path named_;
};

// Writes `bytes` to a new file beside `path`, flushes it to the disk and
// renames it over `path` in one step: `path` is always either the old file
// or the whole new one. New files left beside `path` by a replacement that
// was killed are removed first.
Status replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// Makes `backup` a second name of the file `path` (a hard link, so it costs
// no copy), or a flushed copy of it where the file system has no links. A
// leftover `backup` (a symbolic link included) is removed first, never
// followed.
Status keep_backup(const std::filesystem::path& path, const std::filesystem::path& backup);

}  // namespace kesto
