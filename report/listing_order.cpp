#include "report/listing_order.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "report/four_places.h"
#include "shared/console/tallied_count.h"
#include "shared/number_format.h"
#include "shared/text.h"

namespace kesto::report {
namespace {

// A comparison key (network key, then the name and one blank, upper-cased,
// zeros after it) as two big-endian words: comparing the words compares the
// bytes in order, as unsigned values.
struct SortKey {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  // Bitwise, so that the compare makes no branch of its own.
  friend bool operator<=(const SortKey& a, const SortKey& b) {
    return (a.high < b.high) | ((a.high == b.high) & (a.low <= b.low));
  }
};

// An entry of the sort's table. The keys are compared as they are: ranking
// them first costs more than the wider entries do.
struct SortEntry {
  SortKey key;
  std::uint32_t record = 0;
};

// Last two characters of NetId + 100 as a number is written: " 5" for -95,
// "99" for -1, "07" for 7.
std::array<std::uint8_t, 2> net_key(std::int16_t net_id) {
  const int value = net_id + 100;
  const int magnitude = value < 0 ? -value : value;
  const auto ones = static_cast<std::uint8_t>('0' + magnitude % 10);
  if (magnitude >= 10) return {static_cast<std::uint8_t>('0' + magnitude / 10 % 10), ones};
  return {static_cast<std::uint8_t>(value < 0 ? '-' : ' '), ones};
}

SortKey key_for(SortKind kind, const ConfRecord& r) {
  std::array<std::uint8_t, 16> bytes{};
  std::size_t at = 0;
  if (kind == SortKind::kByNetwork) {
    const auto net = net_key(r.NetId);
    bytes[at++] = net[0];
    bytes[at++] = net[1];
  }
  for (std::uint8_t b : r.ConfName.bytes) bytes[at++] = static_cast<std::uint8_t>(upper_ascii(static_cast<char>(b)));
  bytes[at] = ' ';
  SortKey key;
  for (std::size_t i = 0; i < 8; ++i) key.high = key.high << 8 | bytes[i];
  for (std::size_t i = 8; i < 16; ++i) key.low = key.low << 8 | bytes[i];
  return key;
}

void show_sorting(Console& console, SortKind kind, std::uint32_t count) {
  console.set_color(15, 0);
  if (kind == SortKind::kByName) {
    console.locate(18, 25);
    console.print(" Sorting " + format_free(count) + " Conferences BY NAME.....");
  } else {
    console.locate(18, 15);
    console.print(" Sorting " + format_free(count) + " Conferences BY NetID/ConfNAME...");
    console.set_color(14, 0);
  }
}

// Shell sort, the gap halved each pass. Equal keys are never swapped, and
// where they end up is part of the menu's look, so the procedure is kept
// exactly as it is, with the record number shown before each comparison. An
// entry going down its chain is held aside while the entries it passes move
// up, which leaves the table as the swaps would.
void shell_sort(Console& console, std::vector<SortEntry>& table) {
  const std::int64_t count = static_cast<std::int64_t>(table.size()) - 1;
  TalliedCount<kFourPlaceCount> shown(console, 20, 38, 1, std::max<std::int64_t>(count, 1));
  for (std::int64_t gap = count / 2; gap > 0; gap /= 2) {
    for (std::int64_t i = gap; i <= count - 1; ++i) {
      const SortEntry moving = table[static_cast<std::size_t>(i + 1)];
      std::int64_t hole = i + 1;
      for (std::int64_t j = i - gap + 1; j >= 1; j -= gap) {
        const SortEntry& low = table[static_cast<std::size_t>(j)];
        shown.show(low.record);
        if (low.key <= moving.key) break;
        table[static_cast<std::size_t>(hole)] = low;
        hole = j;
      }
      table[static_cast<std::size_t>(hole)] = moving;
    }
  }
}

}  // namespace

std::uint64_t sort_entry_size(SortKind kind) { return kind == SortKind::kByName ? 16 : 18; }

bool sort_memory_available(Console& console, SortKind kind, std::uint32_t record_count, std::uint64_t free_bytes) {
  if (static_cast<std::uint64_t>(record_count) * sort_entry_size(kind) <= free_bytes) return true;
  console.bell();
  console.print_line(kind == SortKind::kByName ? "Not enough Memory Available for this SORT Operation!!!"
                                               : "Not enough Memory Available for this SORT OPERATION!!!");
  console.wait_key();
  return false;
}

ErrorOr<OrderTable> build_listing_order(Console& console, SortKind kind, std::uint32_t record_count,
                                        const RecordSource& read) {
  std::vector<SortEntry> table(static_cast<std::size_t>(record_count) + 1);
  show_sorting(console, kind, record_count);
  ConfRecord record;
  for (std::uint32_t r = 1; r <= record_count; ++r) {
    KESTO_TRY(read(r, record));
    table[r] = {key_for(kind, record), r};
  }
  shell_sort(console, table);
  const std::string blank_row(80, ' ');
  for (int row = 18; row <= 20; ++row) {
    console.locate(row, 1);
    console.print(blank_row);
  }
  OrderTable order(table.size());
  for (std::size_t i = 1; i < table.size(); ++i) order[i] = table[i].record;
  return order;
}

}  // namespace kesto::report
