#include "report/rows_ahead.h"

#include <algorithm>
#include <system_error>

#include "report/usable_processors.h"
#include "shared/conf_reader.h"

namespace kesto::report {

unsigned RowsAhead::helpers_to_use() {
  const int processors = usable_processors().value_or(static_cast<int>(std::thread::hardware_concurrency()));
  return static_cast<unsigned>(std::clamp(processors - 1, 0, 3));
}

RowsAhead::RowsAhead(const CnfnWriter& writer, std::span<const std::uint32_t> order,
                     std::span<const std::uint8_t> records, std::size_t net_count, unsigned helpers)
    : writer_(writer),
      order_(order),
      records_(records),
      net_count_(net_count),
      batch_count_(static_cast<std::uint32_t>((std::max<std::size_t>(order.size(), 1) - 1 + kBatchPositions - 1) /
                                              kBatchPositions)),
      // A menu of one batch is made by the listing alone.
      helpers_wanted_(batch_count_ > 1 ? helpers : 0),
      // Two places a thread, a helper formatting into one while the listing
      // writes from the other; no more than there are batches.
      slots_(std::max<std::size_t>(std::min<std::size_t>(2 * (std::size_t{helpers_wanted_} + 1), batch_count_), 1)) {
  const std::size_t positions = std::max<std::size_t>(order.size(), 1) - 1;
  const std::size_t batch_rows = std::clamp<std::size_t>(positions, 1, kBatchPositions);
  for (std::uint32_t s = 0; s < slots_.size(); ++s) {
    slots_[s].turn.set(2 * s);
    slots_[s].batch.text_ = std::make_unique_for_overwrite<char[]>(batch_rows * kRowRoom);
    slots_[s].batch.rows_.reserve(batch_rows);
  }
  try {
    for (unsigned h = 0; h < helpers_wanted_; ++h) helpers_.emplace_back([this] { help(); });
  } catch (const std::system_error&) {
    // The listing formats what no helper takes.
  }
}

RowsAhead::~RowsAhead() {
  unclaimed_.store(batch_count_);
  for (Slot& slot : slots_) {
    slot.turn.set_and_wake(kStopped);
  }
}

void RowsAhead::help() {
  for (;;) {
    const std::uint32_t b = unclaimed_.fetch_add(1);
    if (b >= batch_count_) return;
    Slot& slot = slot_of(b);
    // Free once the listing has had the batch that was in it.
    for (std::uint32_t turn = slot.turn.load(); turn != 2 * b; turn = slot.turn.load()) {
      if (turn == kStopped) return;
      slot.turn.wait_while(turn);
    }
    format(b, slot.batch);
    slot.turn.move(2 * b, 2 * b + 1);
  }
}

bool RowsAhead::claim(std::uint32_t& batch, std::uint32_t below) {
  batch = unclaimed_.load();
  while (batch < std::min(below, batch_count_))
    if (unclaimed_.compare_exchange_weak(batch, batch + 1)) return true;
  return false;
}

const RowsAhead::Batch& RowsAhead::next() {
  const auto slots = static_cast<std::uint32_t>(slots_.size());
  if (taken_ > 0) {
    Slot& done = slot_of(taken_ - 1);
    done.turn.set_and_wake(2 * (taken_ - 1 + slots));
  }
  const std::uint32_t b = taken_++;
  Slot& slot = slot_of(b);
  for (std::uint32_t turn = slot.turn.load(); turn != 2 * b + 1; turn = slot.turn.load()) {
    // Rather than wait, format a batch nobody has taken whose place is free:
    // this one, or one after it.
    if (std::uint32_t later; claim(later, b + slots)) {
      Slot& into = slot_of(later);
      format(later, into.batch);
      into.turn.set(2 * later + 1);
      continue;
    }
    slot.turn.wait_while(turn);
  }
  return slot.batch;
}

void RowsAhead::format(std::uint32_t batch, Batch& into) const {
  into.rows_.clear();
  into.totals_ = ReportTotals(net_count_);
  const std::uint32_t first = batch * kBatchPositions + 1;
  const std::uint32_t end = std::min<std::uint32_t>(first + kBatchPositions, static_cast<std::uint32_t>(order_.size()));
  auto record_bytes = [this](std::uint32_t record) {
    return records_.data() + std::size_t{record - 1} * ConfRecord::kSize;
  };
  // The records are read in listing order, each far from the one before.
  constexpr std::uint32_t kAhead = ConfReader::kPrefetchAhead;
  char* at = into.text_.get();
  ConfRecord record;
  for (std::uint32_t position = first; position < end; ++position) {
    if (position + kAhead < order_.size()) ConfReader::prefetch_record(record_bytes(order_[position + kAhead]));
    const std::uint32_t n = order_[position];
    ConfRecord::decode_into(std::span<const std::uint8_t, ConfRecord::kSize>(record_bytes(n), ConfRecord::kSize),
                            record);
    if (!writer_.lists(record)) continue;
    into.totals_.add(record);
    char* const row_end = writer_.format_row(at, record, n - 1);
    into.rows_.push_back({position, std::string_view(at, static_cast<std::size_t>(row_end - at))});
    at = row_end;
  }
}

}  // namespace kesto::report
