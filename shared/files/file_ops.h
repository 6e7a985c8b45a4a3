// Whole-file operations on host paths.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

#include "shared/files/error.h"
#include "shared/files/unique_fd.h"

namespace kesto {

// Which file a name or an open file is: device and inode number (on Windows
// the volume's serial number and the file index).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The file the name points to now.
ErrorOr<FileIdentity> file_identity(const std::filesystem::path& path);

// Directory search: does a file (not a folder) of this name exist?
bool file_exists(const std::filesystem::path& path);
ErrorOr<std::uint64_t> file_length(const std::filesystem::path& path);
Status remove_file(const std::filesystem::path& path);
// Renames in one step; a file already named `to` is replaced (rename(2);
// on Windows MoveFileExW, written through).
Status rename_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Do the two paths name one file (the same device and inode, through any
// link)? Paths of which neither exists yet are the same file when they lead
// to the same place.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// The file a replacement of `path` replaces: the one a symbolic link leads
// to, through links of links, there yet or not (on Windows a link to a file
// not there is refused, 75); else `path` itself.
ErrorOr<std::filesystem::path> replaced_file(const std::filesystem::path& path);

// The unnamed new file of a replacement of `path`, made before the writing
// begins, with a helper thread taking room on the disk for as much as the
// file it replaces holds while the caller works on (a sorted menu is written
// only after its sort): the writing then finds its room taken. Where nothing
// is gained (no file yet, no unnamed files, a file system whose room is not
// measured to come cheaper so, Windows) nothing is made and nothing is said;
// FileReplacement::begin then makes its new file itself.
class NewFileAhead {
 public:
  static NewFileAhead prepare(const std::filesystem::path& path);
  NewFileAhead() = default;
  NewFileAhead(NewFileAhead&&) noexcept = default;
  // The file given up is closed only after its helper is done with it.
  NewFileAhead& operator=(NewFileAhead&& other) noexcept;

 private:
  friend class FileReplacement;
  // The file, its room taken, when it was made in the folder of `path`.
  std::optional<UniqueFd> take_for(const std::filesystem::path& path);

  std::filesystem::path folder_;
  std::uint64_t reserved_ = 0;
  UniqueFd fd_;
  // Last, so that it is joined before the file is closed.
  std::jthread reserving_;
};

// A regular file replaced in one step: the pieces go to a new file beside
// `path`, and commit() flushes it and renames it over `path` (on Windows a
// rename that other programs' opens sharing deletion do not stop where
// Windows has one, else MoveFileExW, which they do), so `path` is
// always either the old file or the whole new one. Until then `path` is
// untouched; a replacement dropped without commit() removes its new file.
// Where the file system has unnamed files, the new file gets its name only
// at commit(), so a replacement killed before leaves nothing; new files left
// beside `path` by one that was killed after are removed at the next
// begin(). A new file made ahead for `path` is used if given. OutputFile
// decides where a replacement is made.
class FileReplacement {
 public:
  static ErrorOr<FileReplacement> begin(const std::filesystem::path& path, NewFileAhead ahead = {});
  FileReplacement(FileReplacement&&) noexcept = default;
  FileReplacement& operator=(FileReplacement&&) = delete;
  ~FileReplacement();

  Status write(std::string_view bytes);
  Status commit();

 private:
  FileReplacement(std::filesystem::path path, std::filesystem::path made, UniqueFd fd, std::uint64_t reserved);
  // Gives an unnamed new file the name it is renamed from.
  Status name_new_file();
  // The new file as errors name it.
  std::string new_file() const { return (made_.empty() ? path_ : made_).string(); }

  std::filesystem::path path_;
  // The new file's own name; empty while it has none.
  std::filesystem::path made_;
  UniqueFd fd_;
  // Room taken ahead, and the bytes written: room past them is given back.
  std::uint64_t reserved_ = 0;
  std::uint64_t written_ = 0;
};
// Makes `backup` a second name of the file `path` (a hard link, so it costs
// no copy), or a flushed copy of it where the file system has no links. A
// leftover `backup` (a symbolic link included) is removed first, never
// followed.
Status keep_backup(const std::filesystem::path& path, const std::filesystem::path& backup);

}  // namespace kesto
