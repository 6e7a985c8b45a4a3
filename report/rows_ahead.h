// The rows of a sorted listing, formatted ahead on helper threads while the
// listing writes those before them: a row's text depends only on its record
// and its conference number. The listing takes batches of positions in
// order; while the one it needs is not ready, it formats one that nobody has
// taken, so that the rows are made with no helper at all too. Paging, the
// screen and the writing stay with the listing.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "report/cnfn_writer.h"
#include "report/report_totals.h"
#include "report/turn.h"

namespace kesto::report {

class RowsAhead {
 public:
  static constexpr std::uint32_t kBatchPositions = 1024;
  // Helpers for this run: one a processor it may use besides the listing's,
  // up to 3.
  static unsigned helpers_to_use();

  struct Row {
    std::uint32_t position;
    std::string_view text;  // with its line end
  };
  // The rows of a batch's positions that are listed.
  class Batch {
   public:
    std::span<const Row> rows() const { return rows_; }
    // Of the conferences listed in the batch.
    const ReportTotals& totals() const { return totals_; }

   private:
    friend class RowsAhead;
    std::unique_ptr<char[]> text_;
    std::vector<Row> rows_;
    ReportTotals totals_{0};
  };

  // Positions 1..order.size() - 1 of `order` (record numbers), the records'
  // bytes `records` (1 first), listed as `writer` lists them; `net_count`
  // sizes the totals. Helpers that cannot be started are done without.
  RowsAhead(const CnfnWriter& writer, std::span<const std::uint32_t> order, std::span<const std::uint8_t> records,
            std::size_t net_count, unsigned helpers);
  RowsAhead(const RowsAhead&) = delete;
  RowsAhead& operator=(const RowsAhead&) = delete;
  // Stops the helpers, whatever batch they are at.
  ~RowsAhead();

  std::uint32_t batch_count() const { return batch_count_; }
  // The next batch, once it is formatted; valid until the next call.
  const Batch& next();

 private:
  // A batch's place. Its turn is 2b while free for batch b, 2b + 1 once
  // batch b is in it.
  struct alignas(64) Slot {
    Turn turn;
    Batch batch;
  };
  static constexpr std::uint32_t kStopped = ~std::uint32_t{0};

  void help();
  // Takes the first batch nobody has taken, if it is below `below`.
  bool claim(std::uint32_t& batch, std::uint32_t below);
  void format(std::uint32_t batch, Batch& into) const;
  Slot& slot_of(std::uint32_t batch) { return slots_[batch % slots_.size()]; }

  const CnfnWriter& writer_;
  const std::span<const std::uint32_t> order_;
  const std::span<const std::uint8_t> records_;
  const std::size_t net_count_;
  const std::uint32_t batch_count_;
  const unsigned helpers_wanted_;
  std::vector<Slot> slots_;
  // The first batch nobody has taken to format.
  std::atomic<std::uint32_t> unclaimed_{0};
  // The batches the listing has had.
  std::uint32_t taken_ = 0;
  std::vector<std::jthread> helpers_;
};

}  // namespace kesto::report
