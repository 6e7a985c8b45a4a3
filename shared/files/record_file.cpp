/*
 * Reads and writes fixed-length records by turning a record number, counted from 1, into a byte
 * offset. Reads and writes check the descriptor and arguments first, take a lock through lock_for,
 * then do the positioned transfer; the writes all end in put, which undoes a partial one. The hold
 * fields, set by hold_records and cleared by release_records, tell lock_for when a range is
 * already covered. Failures are labelled with the operation and the file's shown name.
 */
#include "shared/files/record_file.h"

#include <fcntl.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "shared/files/host_calls.h"
#include "shared/files/host_io.h"

namespace kesto {
namespace {

ErrorOr<UniqueFd> open_for(const std::filesystem::path& path, FileAccess access, std::uint64_t& length) {
  switch (access) {
    case FileAccess::kReadWrite:
      return host_io::open_file(path, O_RDWR | O_CREAT, host_io::Sharing::kReadWrite, &length);
    case FileAccess::kReadShared: return host_io::open_file(path, O_RDONLY, host_io::Sharing::kRead, &length);
    case FileAccess::kReadBriefly: return host_io::open_file(path, O_RDONLY, host_io::Sharing::kReadBriefly, &length);
    case FileAccess::kCreateFresh: break;
  }
  // kCreateFresh leaves length untouched, so the 0 set by open stands for the new empty file.
  return host_io::create_fresh(path);
}

bool read_only(FileAccess access) { return access == FileAccess::kReadShared || access == FileAccess::kReadBriefly; }

}  // namespace

ErrorOr<RecordFile> RecordFile::open(const std::filesystem::path& path, std::size_t record_length, FileAccess access,
                                     std::string_view name) {
  const std::string shown = name.empty() ? path.string() : std::string(name);
  if (record_length == 0) return Error{kIllegalArgument}.about(FileOperation::kOpen, shown);
  std::uint64_t length = 0;
  ErrorOr<UniqueFd> fd = open_for(path, access, length);
  if (!fd) return fd.error().about(fd.error().operation, shown);
  return RecordFile(std::move(fd).value(), record_length, !read_only(access), shown, length);
}

RecordFile::RecordFile(UniqueFd fd, std::size_t record_length, bool writable, std::string name, std::uint64_t length)
    : fd_(std::move(fd)),
      record_length_(record_length),
      length_at_open_(length),
      writable_(writable),
      name_(std::move(name)) {}

Status RecordFile::read(std::uint32_t n, std::span<std::uint8_t> out) {
  if (!fd_.is_open()) return failed(Error{kBadFileNumber}, FileOperation::kRead);
  if (out.size() != record_length_) return failed(Error{kIllegalArgument}, FileOperation::kRead);
  return read_run(n, out);
}

Status RecordFile::read_run(std::uint32_t first, std::span<std::uint8_t> out) {
  if (!fd_.is_open()) return failed(Error{kBadFileNumber}, FileOperation::kRead);
  // Record 0 is refused here because first - 1 would wrap to 4294967295.
  if (first == 0 || out.size() % record_length_ != 0) return failed(Error{kIllegalArgument}, FileOperation::kRead);
  // Widened before multiplying, so the offset can pass 4 GB; record 3 of 100 bytes starts at 200.
  const std::uint64_t offset = std::uint64_t{first - 1} * record_length_;
  ErrorOr<RangeLock> lock = lock_for(offset, out.size(), LockKind::kShared);
  if (!lock) return failed(lock.error(), FileOperation::kRead);
  ErrorOr<std::size_t> got = host::read_at(fd_.get(), offset, out);
  if (!got) return failed(got.error(), FileOperation::kRead);
  // With 100-byte records in a 250-byte file, record 3 gets 50 bytes and 50 zeros; a record past
  // the end is all zeros.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(*got), out.end(), std::uint8_t{0});
  return {};
}

Status RecordFile::check_write(std::uint32_t n, std::span<const std::uint8_t> records, bool run) const {
  if (!fd_.is_open()) return failed(Error{kBadFileNumber}, FileOperation::kWrite);
  if (!writable_) return failed(Error{kPathFileAccessError}, FileOperation::kWrite);
  // A run needs at least one whole record; a single write must match the record length exactly.
  const bool whole = run ? !records.empty() && records.size() % record_length_ == 0 : records.size() == record_length_;
  if (n == 0 || !whole) return failed(Error{kIllegalArgument}, FileOperation::kWrite);
  return {};
}

Status RecordFile::write(std::uint32_t n, std::span<const std::uint8_t> record) {
  KESTO_TRY(check_write(n, record));
  const std::uint64_t offset = std::uint64_t{n - 1} * record_length_;
  // Held until return, so it spans the read back, the write and any restoring.
  ErrorOr<RangeLock> lock = lock_for(offset, record_length_, LockKind::kExclusive);
  if (!lock) return failed(lock.error(), FileOperation::kWrite);
  // What the record's place holds now, to put back after a partial write.
  std::vector<std::uint8_t> old_bytes(record_length_);
  ErrorOr<std::size_t> got = host::read_at(fd_.get(), offset, old_bytes);
  if (!got) return failed(got.error(), FileOperation::kWrite);
  // Cut to what the file really held, so that put never restores bytes past the old end.
  old_bytes.resize(*got);
  // A whole record in place: a partial write cannot make the file longer,
  // so its length does not matter.
  const std::uint64_t old_length = *got == record_length_ ? offset + record_length_ : KESTO_TRY(length());
  return put(n, record, old_bytes, old_length);
}

Status RecordFile::write_over(std::uint32_t n, std::span<const std::uint8_t> record,
                              std::span<const std::uint8_t> held) {
  // Refuses several records at once, which the run check in write_run_over would let through.
  KESTO_TRY(check_write(n, record));
  return write_run_over(n, record, held);
}

Status RecordFile::write_run_over(std::uint32_t first, std::span<const std::uint8_t> records,
                                  std::span<const std::uint8_t> held) {
  KESTO_TRY(check_write(first, records, true));
  // Putting back more than was written over would touch bytes beyond the run.
  if (held.size() > records.size()) return failed(Error{kIllegalArgument}, FileOperation::kWrite);
  const std::uint64_t offset = std::uint64_t{first - 1} * record_length_;
  ErrorOr<RangeLock> lock = lock_for(offset, records.size(), LockKind::kExclusive);
  if (!lock) return failed(lock.error(), FileOperation::kWrite);
  // A short held ends where the file ended: 50 bytes held at offset 200 mean an old length of 250.
  // A full held reaches the end of the run, which the write cannot pass, so put cuts nothing.
  return put(first, records, held, offset + held.size());
}

Status RecordFile::put(std::uint32_t n, std::span<const std::uint8_t> records, std::span<const std::uint8_t> held,
                       std::uint64_t old_length) {
  const std::uint64_t offset = std::uint64_t{n - 1} * record_length_;
  ErrorOr<std::size_t> written = host::write_at(fd_.get(), offset, records);
  if (written && *written == records.size()) return {};
  if (!written) return failed(written.error(), FileOperation::kWrite);
  // With 100-byte records, record 3 and a 250-byte file, 80 bytes written reach 280: the 50 held
  // bytes go back at 200 and the file is cut to 250.
  if (*written > 0) {
    if (!held.empty()) (void)host::write_at(fd_.get(), offset, held);
    if (offset + *written > old_length) (void)host::set_length(fd_.get(), old_length);
  }
  return failed(Error{kDiskFull}, FileOperation::kWrite);
}

ErrorOr<RangeLock> RecordFile::lock_for(std::uint64_t offset, std::uint64_t length, LockKind kind) const {
  if (!record_locks_) return RangeLock{};
  const std::uint64_t hold_end = hold_offset_ + hold_length_;
  const bool inside = hold_length_ > 0 && offset >= hold_offset_ && offset + length <= hold_end;
  // A shared hold covers reads only. With 100-byte records 3 and 4 held, bytes 200 to 400, reading
  // record 4 needs no lock, while a run of 4 and 5 overlaps the end and is refused below.
  if (inside && (hold_kind_ == LockKind::kExclusive || kind == LockKind::kShared)) return RangeLock{};
  // Its own lock and unlock would take part of the hold with them.
  if (hold_length_ > 0 && offset < hold_end && hold_offset_ < offset + length) return Error{kIllegalArgument};
  return RangeLock::take(fd_.get(), kind, offset, length);
}

Status RecordFile::hold_records(std::uint32_t first, std::uint32_t count, LockKind kind) {
  // The old hold goes first, so a failing call leaves nothing held.
  release_records();
  if (!fd_.is_open()) return failed(Error{kBadFileNumber}, FileOperation::kRead);
  if (first == 0 || count == 0) return failed(Error{kIllegalArgument}, FileOperation::kRead);
  const std::uint64_t offset = std::uint64_t{first - 1} * record_length_;
  const std::uint64_t length = std::uint64_t{count} * record_length_;
  ErrorOr<RangeLock> lock = RangeLock::take(fd_.get(), kind, offset, length);
  if (!lock) return failed(lock.error(), FileOperation::kRead);
  hold_ = std::move(*lock);
  // Recorded only once the lock is taken, since lock_for relies on these fields.
  hold_offset_ = offset;
  hold_length_ = length;
  hold_kind_ = kind;
  return {};
}

void RecordFile::release_records() {
  hold_.release();
  hold_length_ = 0;
}

// Asks the system each time, so growth by other programs shows, unlike length_at_open.
ErrorOr<std::uint64_t> RecordFile::length() const {
  if (!fd_.is_open()) return failed(Error{kBadFileNumber}, FileOperation::kMeasure);
  ErrorOr<host::FileStatus> status = host::status_of(fd_.get());
  if (!status) return failed(status.error(), FileOperation::kMeasure);
  return status->length;
}

ErrorOr<std::uint32_t> RecordFile::record_count() const {
  std::uint64_t bytes = KESTO_TRY(length());
  // 250 bytes of 100-byte records count as 2; counts beyond 32 bits are capped, not wrapped.
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(bytes / record_length_, std::numeric_limits<std::uint32_t>::max()));
}

ErrorOr<FileIdentity> RecordFile::identity() const {
  if (!fd_.is_open()) return failed(Error{kBadFileNumber}, FileOperation::kMeasure);
  ErrorOr<host::FileStatus> status = host::status_of(fd_.get());
  if (!status) return failed(status.error(), FileOperation::kMeasure);
  return status->identity;
}

Status RecordFile::sync() {
  if (!fd_.is_open()) return failed(Error{kBadFileNumber}, FileOperation::kFlush);
  if (Status synced = host_io::sync(fd_.get()); !synced) return failed(synced.error(), FileOperation::kFlush);
  return {};
}

Status RecordFile::close() {
  if (!fd_.is_open()) return failed(Error{kBadFileNumber}, FileOperation::kClose);
  // Unlocking needs the descriptor still open, and its number may be reused after the close.
  release_records();
  if (int e = fd_.close(); e != 0) return failed(error_from_errno(e), FileOperation::kClose);
  return {};
}

}  // namespace kesto
