// KESTO.DAT's records read many at a time instead of one read a record: in
// file order, or all held for a listing that jumps about them. A reader
// serves one pass: records written meanwhile are not read again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "shared/conf_record.h"
#include "shared/files/error.h"
#include "shared/huge_room.h"
#include "shared/prefetch.h"

namespace kesto {

class ConfReader {
 public:
  // Records of one read, for a listing in file order.
  static constexpr std::uint32_t kRunRecords = 512;
  // The most a sorted listing holds at once: a whole data file of PCBoard's
  // 65,535 conferences and more, while memory stays bounded for any file.
  static constexpr std::uint64_t kMostBytesHeld = 64ull << 20;

  // Holds up to `held_records` records at a time (at least one).
  ConfReader(ConfFile& file, std::uint32_t record_count, std::uint32_t held_records);
  // Records held at a time for a listing sorted by `sorted` (all, when they
  // fit).
  static std::uint32_t records_to_hold(std::uint32_t record_count, bool sorted);

  // Record n: from the records held; when n is the first read or follows the
  // records held, after reading the next run of them; otherwise alone.
  ErrorOr<ConfRecord> read(std::uint32_t n);
  // read(n) into `record`, for a listing's loops: no record is copied
  // through a result.
  Status read_into(std::uint32_t n, ConfRecord& record);
  // read_into for only the fields a listing is sorted by; in line, as a sort
  // reads every record.
  Status read_sort_fields(std::uint32_t n, ConfSortFields& fields) {
    if (!holds(n)) return read_sort_fields_unheld(n, fields);
    fields = ConfRecord::decode_sort_fields(std::span<const std::uint8_t, ConfRecord::kSize>(
        bytes_.get() + std::size_t{n - first_} * ConfRecord::kSize, ConfRecord::kSize));
    return {};
  }
  // Record n will be read soon: a listing in sorted order jumps about the
  // records held, and each jump would otherwise wait on memory. It asks this
  // many records ahead.
  static constexpr std::uint32_t kPrefetchAhead = 8;
  void prefetch(std::uint32_t n) const {
    if (holds(n)) prefetch_record(bytes_.get() + std::size_t{n - first_} * ConfRecord::kSize);
  }
  // The same for a record's bytes wherever they are held.
  static void prefetch_record(const std::uint8_t* record) {
    for (std::size_t at = 0; at < ConfRecord::kSize; at += 64) prefetch_line(record + at);
    prefetch_line(record + ConfRecord::kSize - 1);
  }
  // The bytes of records 1..record_count, when every one is held (the
  // whole file was read in one run); empty otherwise.
  std::span<const std::uint8_t> all_held() const {
    if (first_ != 1 || held_ != record_count_) return {};
    return {bytes_.get(), std::size_t{held_} * ConfRecord::kSize};
  }

 private:
  bool holds(std::uint32_t n) const { return first_ != 0 && n >= first_ && n - first_ < held_; }
  Status read_sort_fields_unheld(std::uint32_t n, ConfSortFields& fields);
  // Record n's bytes among those held, after reading the next run of them
  // when n is the first read or follows them; nullptr when not held.
  const std::uint8_t* held_record(std::uint32_t n);

  ConfFile& file_;
  std::uint32_t record_count_;
  std::uint32_t most_held_;
  std::uint32_t first_ = 0;  // of the records held; 0 when none are
  std::uint32_t held_ = 0;
  // Not cleared when made: every byte held is read from the file first.
  HugeRoom<std::uint8_t> bytes_;
  std::size_t room_ = 0;
};

}  // namespace kesto
