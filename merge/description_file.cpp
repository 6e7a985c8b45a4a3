#include "merge/description_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "shared/files/host_io.h"

namespace kesto::merge {
namespace {

// Records are handed to the system in pieces of about this size.
constexpr std::size_t kWriteBatch = 64 * 1024;

}  // namespace

ErrorOr<int> create_scratch_file(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return host_io::error_at(errno, path);
  return host_io::open_file(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, host_io::Sharing::kReadWrite);
}

ErrorOr<DescriptionFile> DescriptionFile::create(const std::filesystem::path& path) {
  return DescriptionFile(KESTO_TRY(create_scratch_file(path)));
}

DescriptionFile::DescriptionFile(int fd) : fd_(fd) { pending_.reserve(kWriteBatch + kRecordLength); }

DescriptionFile::DescriptionFile(DescriptionFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), pending_(std::move(other.pending_)) {}

DescriptionFile& DescriptionFile::operator=(DescriptionFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    pending_ = std::move(other.pending_);
  }
  return *this;
}

DescriptionFile::~DescriptionFile() {
  if (fd_ >= 0) ::close(fd_);
}

Status DescriptionFile::append(std::string_view description) {
  std::string_view kept = description.substr(0, kRecordLength);
  pending_.append(kept);
  pending_.append(kRecordLength - kept.size(), ' ');
  if (pending_.size() >= kWriteBatch) return flush();
  return {};
}

Status DescriptionFile::flush() {
  Status written = host_io::write_all(fd_, pending_.data(), pending_.size());
  pending_.clear();
  return written;
}

ErrorOr<std::string> DescriptionFile::read(std::uint32_t n) {
  if (n == 0) return Error{kIllegalArgument};
  std::string record(kRecordLength, '\0');
  const off_t offset = static_cast<off_t>(std::uint64_t{n - 1} * kRecordLength);
  std::size_t done = 0;
  while (done < record.size()) {
    ssize_t got = ::pread(fd_, record.data() + done, record.size() - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return error_from_errno(errno);
    // Every record was written before the first read: a short file is damaged.
    if (got == 0) return Error{kInputPastEnd};
    done += static_cast<std::size_t>(got);
  }
  return record;
}

}  // namespace kesto::merge
