/*
 * Keeps one run of consecutive records in a buffer and serves records from it. Both read and
 * read_sort_fields_unheld go through read_into, which decodes the bytes held_record finds, or
 * reads the record alone when it gets nullptr. first_ and held_ say which records the buffer
 * holds, and only held_record changes them.
 */
#include "shared/conf_reader.h"

#include <algorithm>
#include <new>
#include <span>

namespace kesto {

ConfReader::ConfReader(ConfFile& file, std::uint32_t record_count, std::uint32_t held_records)
    : file_(file), record_count_(record_count), most_held_(std::max<std::uint32_t>(held_records, 1)) {}

std::uint32_t ConfReader::records_to_hold(std::uint32_t record_count, bool sorted) {
  if (sorted && std::uint64_t{record_count} * ConfRecord::kSize <= kMostBytesHeld) return record_count;
  return kRunRecords;
}

const std::uint8_t* ConfReader::held_record(std::uint32_t n) {
  // With 1000 records and runs of 512, reading 1 holds 1-512 and reading 513 then holds 513-1000.
  // A jump elsewhere keeps the run as it is.
  if (!holds(n) && (first_ == 0 || n == first_ + held_) && n >= 1 && n <= record_count_) {
    const std::uint32_t count = std::min(most_held_, record_count_ - n + 1);
    const std::size_t size = std::size_t{count} * ConfRecord::kSize;
    if (size > room_) {
      bytes_ = huge_room<std::uint8_t>(size);
      if (!bytes_) throw std::bad_alloc();
      room_ = size;
    }
    // Emptied first: a failed read must not leave the old range describing overwritten bytes.
    first_ = held_ = 0;
    // A run that cannot be read leaves each record to its own read, and its
    // own error.
    if (file_.file().read_run(n, std::span(bytes_.get(), size)).ok()) {
      first_ = n;
      held_ = count;
    }
  }
  if (!holds(n)) return nullptr;
  return bytes_.get() + std::size_t{n - first_} * ConfRecord::kSize;
}

Status ConfReader::read_into(std::uint32_t n, ConfRecord& record) {
  if (const std::uint8_t* held = held_record(n)) {
    ConfRecord::decode_into(std::span<const std::uint8_t, ConfRecord::kSize>(held, ConfRecord::kSize), record);
  } else {
    record = KESTO_TRY(file_.read(n));
  }
  return {};
}

// The first read of a run, or a record read alone: rare, so read whole.
Status ConfReader::read_sort_fields_unheld(std::uint32_t n, ConfSortFields& fields) {
  fields = KESTO_TRY(read(n)).sort_fields();
  return {};
}

ErrorOr<ConfRecord> ConfReader::read(std::uint32_t n) {
  ConfRecord record;
  KESTO_TRY(read_into(n, record));
  return record;
}

}  // namespace kesto
