#include "report/listing_order.h"

#include <array>
#include <cstring>
#include <string>

#include "shared/number_format.h"
#include "shared/text.h"

namespace kesto::report {
namespace {

// The comparison key (network key, then the name and one blank, upper-cased)
// with the record it came from.
struct OrderEntry {
  std::array<std::uint8_t, 16> key{};
  std::uint32_t record = 0;
};

// Last two characters of NetId + 100 as a number is written: " 5" for -95,
// "99" for -1, "07" for 7.
std::array<std::uint8_t, 2> net_key(std::int16_t net_id) {
  int value = net_id + 100;
  std::string text = (value < 0 ? "" : " ") + std::to_string(value);
  return {static_cast<std::uint8_t>(text[text.size() - 2]), static_cast<std::uint8_t>(text[text.size() - 1])};
}

OrderEntry entry_for(SortKind kind, const ConfRecord& r, std::uint32_t record) {
  OrderEntry e;
  e.record = record;
  std::size_t at = 0;
  if (kind == SortKind::kByNetwork) {
    auto net = net_key(r.NetId);
    e.key[0] = net[0];
    e.key[1] = net[1];
    at = 2;
  }
  std::string name = upper_ascii(r.ConfName.str()) + " ";
  std::memcpy(e.key.data() + at, name.data(), name.size());
  return e;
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
// exactly as it is.
void shell_sort(Console& console, std::vector<OrderEntry>& table, std::size_t key_length) {
  const std::int64_t count = static_cast<std::int64_t>(table.size()) - 1;
  for (std::int64_t gap = count / 2; gap > 0; gap /= 2) {
    for (std::int64_t i = gap; i <= count - 1; ++i) {
      for (std::int64_t j = i - gap + 1; j >= 1; j -= gap) {
        OrderEntry& low = table[static_cast<std::size_t>(j)];
        OrderEntry& high = table[static_cast<std::size_t>(j + gap)];
        console.locate(20, 38);
        console.print(format_template(low.record, "####"));
        if (std::memcmp(low.key.data(), high.key.data(), key_length) <= 0) break;
        std::swap(low, high);
      }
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
  std::vector<OrderEntry> table(static_cast<std::size_t>(record_count) + 1);
  show_sorting(console, kind, record_count);
  for (std::uint32_t r = 1; r <= record_count; ++r) table[r] = entry_for(kind, KESTO_TRY(read(r)), r);
  shell_sort(console, table, kind == SortKind::kByName ? 14 : 16);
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
