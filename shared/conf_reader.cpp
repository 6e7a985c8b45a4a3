#include "shared/conf_reader.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <span>

namespace kesto {
namespace {

constexpr std::size_t kHugePage = 2u << 20;

// Room for `size` bytes. A whole data file is held in huge pages where the
// system has them: thousands of page faults fewer.
std::uint8_t* held_room(std::size_t size) {
  if (size < kHugePage) return static_cast<std::uint8_t*>(std::malloc(size));
  const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* room = std::aligned_alloc(kHugePage, rounded);
  if (room) ::madvise(room, rounded, MADV_HUGEPAGE);
  return static_cast<std::uint8_t*>(room);
}

}  // namespace

void ConfReader::FreeHeld::operator()(std::uint8_t* bytes) const { std::free(bytes); }

ConfReader::ConfReader(ConfFile& file, std::uint32_t record_count, std::uint32_t held_records)
    : file_(file), record_count_(record_count), most_held_(std::max<std::uint32_t>(held_records, 1)) {}

std::uint32_t ConfReader::records_to_hold(std::uint32_t record_count, bool sorted) {
  if (sorted && std::uint64_t{record_count} * ConfRecord::kSize <= kMostBytesHeld) return record_count;
  return kRunRecords;
}

bool ConfReader::holds(std::uint32_t n) const { return first_ != 0 && n >= first_ && n - first_ < held_; }

Status ConfReader::read_into(std::uint32_t n, ConfRecord& record) {
  if (!holds(n) && (first_ == 0 || n == first_ + held_) && n >= 1 && n <= record_count_) {
    const std::uint32_t count = std::min(most_held_, record_count_ - n + 1);
    const std::size_t size = std::size_t{count} * ConfRecord::kSize;
    if (size > room_) {
      bytes_.reset(held_room(size));
      if (!bytes_) throw std::bad_alloc();
      room_ = size;
    }
    first_ = held_ = 0;
    // A run that cannot be read leaves each record to its own read, and its
    // own error.
    if (file_.file().read_run(n, std::span(bytes_.get(), size)).ok()) {
      first_ = n;
      held_ = count;
    }
  }
  if (!holds(n)) {
    record = KESTO_TRY(file_.read(n));
    return {};
  }
  const std::size_t at = std::size_t{n - first_} * ConfRecord::kSize;
  ConfRecord::decode_into(std::span<const std::uint8_t, ConfRecord::kSize>(bytes_.get() + at, ConfRecord::kSize),
                          record);
  return {};
}

ErrorOr<ConfRecord> ConfReader::read(std::uint32_t n) {
  ConfRecord record;
  KESTO_TRY(read_into(n, record));
  return record;
}

}  // namespace kesto
