/*
 * Reads conferences through one cached block and gathers writes to consecutive records into a run
 * that goes out in a single call. A record's block must be held before it can be written, so
 * callers read a record first and then write it. A written record changes the cached block at once
 * but reaches the file only when its run is flushed, by a write that does not fit the run, by
 * flush or by close. The bytes from before are kept beside the new ones so that a failed flush can
 * try to put them back.
 */
#include "merge/conference_records.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <span>
#include <utility>

#include "shared/files/host_io.h"

namespace kesto::merge {
namespace {

// Records to a read, and at most to a write: 512 conferences a system call.
constexpr std::uint32_t kBlockRecords = 512;
constexpr std::size_t kBlockBytes = kBlockRecords * ConfRecord::kSize;

// Blocks and records both count from 1: record 512 is in block 1, record 513 in block 2. Record 0
// would wrap, so callers refuse it first.
std::uint32_t block_of(std::uint32_t n) { return (n - 1) / kBlockRecords + 1; }
std::size_t offset_in_block(std::uint32_t n) { return (n - 1) % kBlockRecords * ConfRecord::kSize; }

Status write_at(int fd, std::uint32_t first_record, const std::vector<std::uint8_t>& bytes) {
  const off_t offset = static_cast<off_t>(std::uint64_t{first_record - 1} * ConfRecord::kSize);
  if (::lseek(fd, offset, SEEK_SET) < 0) return error_from_errno(errno);
  return host_io::write_all(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

ErrorOr<ConferenceRecords> ConferenceRecords::open(const std::filesystem::path& path) {
  RecordFile blocks = KESTO_TRY(RecordFile::open(path, kBlockBytes, FileAccess::kReadShared));
  const std::uint64_t length = KESTO_TRY(blocks.length());
  UniqueFd fd = KESTO_TRY(host_io::open_file(path, O_WRONLY, host_io::Sharing::kReadWrite));
  // The division leaves an incomplete record at the end of the file out of the count.
  return ConferenceRecords(std::move(blocks), std::move(fd),
                           static_cast<std::uint32_t>(std::min<std::uint64_t>(length / ConfRecord::kSize, UINT32_MAX)));
}

ConferenceRecords::ConferenceRecords(RecordFile blocks, UniqueFd fd, std::uint32_t count)
    : blocks_(std::move(blocks)), fd_(std::move(fd)), count_(count), block_(kBlockBytes) {}

ConferenceRecords::ConferenceRecords(ConferenceRecords&& other) noexcept
    : blocks_(std::move(other.blocks_)),
      fd_(std::move(other.fd_)),
      count_(other.count_),
      block_(std::move(other.block_)),
      block_number_(other.block_number_),
      run_first_(other.run_first_),
      run_before_(std::move(other.run_before_)),
      run_after_(std::move(other.run_after_)) {}

// The result of the last flush is lost here; a caller that needs it calls close itself.
ConferenceRecords::~ConferenceRecords() { (void)close(); }

ErrorOr<ConfRecord> ConferenceRecords::read(std::uint32_t n) {
  if (n == 0 || n > count_) return Error{kIllegalArgument};
  if (block_of(n) != block_number_) {
    // No block has number 0, so after a failed read the buffer counts as empty and the next read
    // fetches again.
    block_number_ = 0;
    KESTO_TRY(blocks_.read(block_of(n), block_));
    block_number_ = block_of(n);
  }
  return ConfRecord::decode(
      std::span<const std::uint8_t, ConfRecord::kSize>(block_.data() + offset_in_block(n), ConfRecord::kSize));
}

Status ConferenceRecords::write(std::uint32_t n, const ConfRecord& record) {
  if (!fd_.is_open()) return Error{kBadFileNumber};
  if (n == 0 || block_of(n) != block_number_) return Error{kIllegalArgument};
  const std::size_t held = run_after_.size() / ConfRecord::kSize;
  // A run of 5, 6, 7 takes only 8 next: 9, or 7 again, flushes it first. Records 512 and 513 may
  // share a run although their blocks differ. If the flush fails, the new record is not taken up.
  if (held > 0 && (n != run_first_ + held || held == kBlockRecords)) KESTO_TRY(flush());
  if (run_after_.empty()) run_first_ = n;
  const auto now = record.encode();
  const auto place = block_.begin() + static_cast<std::ptrdiff_t>(offset_in_block(n));
  // The old bytes must be copied before the new record overwrites them in the block.
  run_before_.insert(run_before_.end(), place, place + ConfRecord::kSize);
  run_after_.insert(run_after_.end(), now.begin(), now.end());
  std::copy(now.begin(), now.end(), place);
  return {};
}

Status ConferenceRecords::flush() {
  if (run_after_.empty()) return {};
  Status written = write_at(fd_.get(), run_first_, run_after_);
  // A failed write may have changed part of the run. The caller gets the first error whether or
  // not this succeeds, and the run is dropped, not tried again.
  if (!written) (void)write_at(fd_.get(), run_first_, run_before_);
  run_before_.clear();
  run_after_.clear();
  return written;
}

Status ConferenceRecords::close() {
  if (!fd_.is_open()) return Error{kBadFileNumber};
  // Flushed while the descriptor is still open.
  Status flushed = flush();
  (void)blocks_.close();
  (void)fd_.close();
  return flushed;
}

}  // namespace kesto::merge
