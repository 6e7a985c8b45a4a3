#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "shared/files/file_ops.h"
#include "shared/files/host_calls.h"

namespace kesto {
namespace {

std::filesystem::path folder_of(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Room taken ahead on these is measured to make the writing cheaper: the
// memory file system's pages, ext4's extents. Elsewhere (network shares in
// particular) taking room may mean writing it.
bool room_ahead_pays(const std::filesystem::path& folder) {
  struct statfs fs {};
  if (::statfs(folder.c_str(), &fs) != 0) return false;
  return fs.f_type == TMPFS_MAGIC || fs.f_type == EXT4_SUPER_MAGIC;
}
// A menu of 65,535 conferences is about 13 MB; a stale file far larger than
// that gets no more room than this.
constexpr std::uint64_t kMostRoomAhead = 32 << 20;

}  // namespace

NewFileAhead NewFileAhead::prepare(const std::filesystem::path& path) {
  NewFileAhead ahead;
  ErrorOr<std::filesystem::path> target = replaced_file(path);
  struct stat st {};
  if (!target || ::stat(target->c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return ahead;
  const std::filesystem::path folder = folder_of(*target);
  if (!room_ahead_pays(folder)) return ahead;
  std::optional<ErrorOr<UniqueFd>> unnamed = host::create_unnamed(*target);
  if (!unnamed || !*unnamed) return ahead;
  ahead.folder_ = folder;
  ahead.fd_ = std::move(**unnamed);
  const std::uint64_t bytes = std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), kMostRoomAhead);
  // Only a help: room not taken is taken by the writing, which reports what
  // fails.
  try {
    ahead.reserving_ = std::jthread(
        [fd = ahead.fd_.get(), bytes] { (void)::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)); });
    ahead.reserved_ = bytes;
  } catch (const std::system_error&) {
  }
  return ahead;
}

std::optional<UniqueFd> NewFileAhead::take_for(const std::filesystem::path& path) {
  if (reserving_.joinable()) reserving_.join();
  struct stat made {
  }, folder{};
  if (!fd_.is_open() || folder_of(path) != folder_ || ::fstat(fd_.get(), &made) != 0 ||
      ::stat(folder_.c_str(), &folder) != 0 || made.st_dev != folder.st_dev)
    return std::nullopt;
  return std::move(fd_);
}

}  // namespace kesto
