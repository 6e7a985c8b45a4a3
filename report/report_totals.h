// The totals of the listed conferences, for the summary page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "shared/conf_record.h"

namespace kesto::report {

class ReportTotals {
 public:
  // `net_count`: the names loaded from KESTO.NET. Messages are summed per
  // network 0..24, and also for networks past 24 that KESTO.NET names.
  explicit ReportTotals(std::size_t net_count);

  void add(const ConfRecord& record);
  // The totals of more conferences, counted apart.
  void add(const ReportTotals& more);

  std::int64_t listed = 0;
  std::int64_t bulletins = 0;
  std::int64_t scripts = 0;
  std::int64_t directories = 0;
  std::int64_t doors = 0;
  // By NetId; index 0 the local conferences.
  std::vector<std::int64_t> messages_by_net;
  // NetId -1: unknown network.
  std::int64_t other_messages = 0;
};

}  // namespace kesto::report
