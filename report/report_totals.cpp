#include "report/report_totals.h"

#include <algorithm>

#include "shared/net_names.h"

namespace kesto::report {

ReportTotals::ReportTotals(std::size_t net_count)
    : messages_by_net(std::max<std::size_t>(kConfigNetworks, net_count) + 1, 0) {}

void ReportTotals::add(const ConfRecord& r) {
  ++listed;
  bulletins += r.BltCount;
  scripts += r.ScrCount;
  directories += r.DirCount;
  doors += r.DorCount;
  if (r.NetId == -1) {
    other_messages += r.MsgCount;
  } else if (r.NetId >= 0 && static_cast<std::size_t>(r.NetId) < messages_by_net.size()) {
    messages_by_net[static_cast<std::size_t>(r.NetId)] += r.MsgCount;
  }
}

}  // namespace kesto::report
