#include "shared/files/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>
#include <vector>

#include "shared/files/host_io.h"

namespace kesto {
namespace {

// pread until `out` is full or the file ends; returns the bytes read.
ErrorOr<std::size_t> read_at(int fd, std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return error_from_errno(errno);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace

ErrorOr<RecordFile> RecordFile::open(const std::filesystem::path& path, std::size_t record_length,
                                     FileAccess access) {
  if (record_length == 0) return Error{kIllegalArgument};
  bool writable = access == FileAccess::kReadWrite;
  int fd = KESTO_TRY(host_io::open_file(path, writable ? O_RDWR | O_CREAT : O_RDONLY,
                                        writable ? host_io::Sharing::kReadWrite
                                                 : host_io::Sharing::kRead));
  return RecordFile(fd, record_length, writable);
}

RecordFile::RecordFile(int fd, std::size_t record_length, bool writable)
    : fd_(fd), record_length_(record_length), writable_(writable) {}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      record_length_(other.record_length_),
      writable_(other.writable_) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    record_length_ = other.record_length_;
    writable_ = other.writable_;
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

Status RecordFile::read(std::uint32_t n, std::span<std::uint8_t> out) {
  if (fd_ < 0) return Error{kBadFileNumber};
  if (n == 0 || out.size() != record_length_) return Error{kIllegalArgument};
  std::size_t got =
      KESTO_TRY(read_at(fd_, std::uint64_t{n - 1} * record_length_, out));
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), std::uint8_t{0});
  return {};
}

Status RecordFile::write(std::uint32_t n, std::span<const std::uint8_t> record) {
  if (fd_ < 0) return Error{kBadFileNumber};
  if (!writable_) return Error{kPathFileAccessError};
  if (n == 0 || record.size() != record_length_) return Error{kIllegalArgument};
  const std::uint64_t offset = std::uint64_t{n - 1} * record_length_;
  const std::uint64_t old_length = KESTO_TRY(length());
  // What the record's place holds now, to put back after a partial write.
  std::vector<std::uint8_t> old_bytes(
      offset < old_length ? std::min<std::uint64_t>(record_length_, old_length - offset) : 0);
  KESTO_TRY(read_at(fd_, offset, old_bytes));

  ssize_t written;
  do {
    written = ::pwrite(fd_, record.data(), record.size(), static_cast<off_t>(offset));
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(record.size())) return {};
  Error error = written < 0 ? error_from_errno(errno) : Error{kDiskFull};
  if (written > 0) {
    if (!old_bytes.empty())
      (void)::pwrite(fd_, old_bytes.data(), old_bytes.size(), static_cast<off_t>(offset));
    if (offset + static_cast<std::uint64_t>(written) > old_length)
      (void)::ftruncate(fd_, static_cast<off_t>(old_length));
  }
  return error;
}

ErrorOr<std::uint64_t> RecordFile::length() const {
  if (fd_ < 0) return Error{kBadFileNumber};
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return error_from_errno(errno);
  return static_cast<std::uint64_t>(st.st_size);
}

ErrorOr<std::uint32_t> RecordFile::record_count() const {
  std::uint64_t bytes = KESTO_TRY(length());
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(bytes / record_length_, std::numeric_limits<std::uint32_t>::max()));
}

ErrorOr<FileIdentity> RecordFile::identity() const {
  if (fd_ < 0) return Error{kBadFileNumber};
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return error_from_errno(errno);
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

Status RecordFile::sync() {
  if (fd_ < 0) return Error{kBadFileNumber};
  return host_io::sync(fd_);
}

Status RecordFile::close() {
  if (fd_ < 0) return Error{kBadFileNumber};
  int result = ::close(std::exchange(fd_, -1));
  if (result != 0 && errno != EINTR) return error_from_errno(errno);
  return {};
}

}  // namespace kesto
