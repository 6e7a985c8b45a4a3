/*
 * Adds up conference counters in two ways, record by record or by merging sums made apart, and
 * both come to the same totals.
 */
#include "report/report_totals.h"

#include <algorithm>

#include "shared/net_names.h"

namespace kesto::report {

// The extra slot makes the highest network number itself a valid index, and index 0 always exists.
ReportTotals::ReportTotals(std::size_t net_count)
    : messages_by_net(std::max<std::size_t>(kConfigNetworks, net_count) + 1, 0) {}

void ReportTotals::add(const ConfRecord& r) {
  ++listed;
  bulletins += r.BltCount;
  scripts += r.ScrCount;
  directories += r.DirCount;
  doors += r.DorCount;
  // A NetId below -1 or past the last slot adds no messages, though the conference still counts
  // above.
  if (r.NetId == -1) {
    other_messages += r.MsgCount;
  } else if (r.NetId >= 0 && static_cast<std::size_t>(r.NetId) < messages_by_net.size()) {
    messages_by_net[static_cast<std::size_t>(r.NetId)] += r.MsgCount;
  }
}

void ReportTotals::add(const ReportTotals& more) {
  listed += more.listed;
  bulletins += more.bulletins;
  scripts += more.scripts;
  directories += more.directories;
  doors += more.doors;
  // Only slots both sides have are merged.
  const std::size_t nets = std::min(messages_by_net.size(), more.messages_by_net.size());
  for (std::size_t net = 0; net < nets; ++net) messages_by_net[net] += more.messages_by_net[net];
  other_messages += more.other_messages;
}

}  // namespace kesto::report
