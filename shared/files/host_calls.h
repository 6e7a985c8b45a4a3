// The calls of the file layer into the host system, one line of meaning each;
// posix/host_calls.cpp and windows/host_calls.cpp implement them. Errors come
// back as the suite's numbers without a file named: the caller names it
// (host_io::error_at).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shared/files/error.h"
#include "shared/files/file_ops.h"
#include "shared/files/host_io.h"
#include "shared/files/unique_fd.h"

namespace kesto::host {

enum class FileKind { kRegular, kFolder, kFifo, kCharDevice, kBlockDevice, kSocket, kOther };

struct FileStatus {
  FileIdentity identity;
  std::uint64_t length = 0;
  FileKind kind = FileKind::kOther;
};

// A file time, as the host keeps it.
struct FileTime {
  std::int64_t seconds = -1;
  std::int64_t nanoseconds = -1;
  friend auto operator<=>(const FileTime&, const FileTime&) = default;
};

// Opens `path` with open(2)-style `flags` (O_RDONLY, O_WRONLY, O_RDWR, O_CREAT)
// for `sharing`: on Windows the DOS share modes as sharing flags, so that an
// open another program's denies fails at once as a share violation.
ErrorOr<UniqueFd> open(const std::filesystem::path& path, int flags, host_io::Sharing sharing);
// Takes what `sharing` holds on an open file beyond the open itself: on
// Linux a test for a flock lock (kept while the file is open for
// kReadBriefly); nothing on Windows, where the open's share mode does that.
Status hold_share(int fd, host_io::Sharing sharing);
// A new file under `path`, created exclusively and never through a link;
// `taken`, when given, is set when the name was there already. On Windows
// other programs may read it, and remove its name, while it is open.
ErrorOr<UniqueFd> create_new(const std::filesystem::path& path, int flags, bool* taken = nullptr);
// Opens a FIFO or a device for writing without waiting for a reader.
ErrorOr<UniqueFd> open_straight(const std::filesystem::path& path);
// write_all into a FIFO or device whose reader may have gone: an error of
// the write, never a signal that ends the program.
Status write_straight(int fd, std::string_view bytes);

// Reads into `out` from `offset` until it is full or the file ends: the bytes
// read. Linux (pread) leaves the file position alone; Windows (ReadFile at an
// offset) leaves it after the bytes read, so sequential writes after it land
// there.
ErrorOr<std::size_t> read_at(int fd, std::uint64_t offset, std::span<std::uint8_t> out);
// One positioned write: the bytes written, fewer when the disk filled.
ErrorOr<std::size_t> write_at(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes);
// Reads on from where the last read ended: the bytes read, 0 at the end.
ErrorOr<std::size_t> read(int fd, std::span<char> out);
Status set_length(int fd, std::uint64_t length);

ErrorOr<FileStatus> status_of(int fd);
// What `path` leads to, through any link.
ErrorOr<FileStatus> status_at(const std::filesystem::path& path);
// When `path` was last modified; nullopt when it cannot be looked at.
std::optional<FileTime> modified(const std::filesystem::path& path);
// The clock that file times are taken from.
FileTime now();

// The file a symbolic link (a reparse point on Windows) at `path` leads to,
// through links of links, there yet or not; `path` itself when it is no link.
ErrorOr<std::filesystem::path> link_target(const std::filesystem::path& path);

// `path` with each of its names spelt as its folder lists it. On Windows,
// which ignores letter case, a name may be typed in any case and still lead
// there; on Linux a name leads only to its own spelling, and `path` is
// given back as it is.
std::filesystem::path spelled(const std::filesystem::path& path);

Status remove(const std::filesystem::path& path);
// Renames in one step, replacing a file already named `to`.
Status rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to);
// Makes a rename or a new link in the folder of `path` outlast a power cut
// (Windows writes the rename through itself).
Status sync_folder(const std::filesystem::path& path);
// A second name `to` of the file `from`; `unsupported` is set where the file
// system has no hard links.
Status hard_link(const std::filesystem::path& from, const std::filesystem::path& to, bool* unsupported);
// The new file `fd` keeps the permissions of `old_file`, if it exists.
Status keep_permissions(int fd, const std::filesystem::path& old_file);

// A variable of the process environment, spelt as a path made of it leads
// where the variable says (on Windows the system's own UTF-16 value).
std::optional<std::string> environment(const std::string& name);

// Calls `entry` with the name of each entry of `folder` but "." and "..",
// spelt so that folder / name leads back to it; a folder that cannot be
// listed has none.
void list_folder(const std::filesystem::path& folder, const std::function<void(std::string_view)>& entry);

// This process, and whether process `id` has ended (an id that names no
// process).
std::uint64_t process_id();
bool process_ended(std::uint64_t id);

// An unnamed new file in the folder of `path`, removed by the system if the
// process dies before it is named; nullopt where there are none (Windows).
std::optional<ErrorOr<UniqueFd>> create_unnamed(const std::filesystem::path& path);
// Gives the unnamed file `fd` the name `to`; `taken` as for create_new.
Status name_unnamed(int fd, const std::filesystem::path& to, bool* taken);

}  // namespace kesto::host
