#include "report/listing_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <tuple>

#include "report/four_places.h"
#include "report/tallied_count.h"
#include "shared/huge_room.h"
#include "shared/number_format.h"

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

// a-z to A-Z in each byte of a word at once; every other byte stays.
std::uint64_t upper_ascii_bytes(std::uint64_t word) {
  constexpr std::uint64_t kEach = 0x0101010101010101;
  const std::uint64_t low7 = word & 0x7F * kEach;
  const std::uint64_t at_least_a = low7 + (0x80 - 'a') * kEach;
  const std::uint64_t above_z = low7 + (0x80 - 'z' - 1) * kEach;
  const std::uint64_t letters = at_least_a & ~above_z & ~word & 0x80 * kEach;
  return word - (letters >> 2);  // 0x80 >> 2 is the 0x20 between the cases
}

// The bytes' first one as the word's highest, whatever the host's order.
std::uint64_t big_endian_word(const std::uint8_t* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
}

// The key's bytes go straight into the two words: bytes stored one by one
// and read back as words would wait on each other.
SortKey key_for(SortKind kind, const ConfSortFields& fields) {
  static_assert(std::tuple_size_v<decltype(fields.ConfName.bytes)> == 13);
  const std::uint8_t* name = fields.ConfName.bytes.data();
  const std::uint64_t first_eight = big_endian_word(name);     // name bytes 0-7
  const std::uint64_t last_eight = big_endian_word(name + 5);  // name bytes 5-12
  constexpr std::uint64_t kBlank = ' ';
  SortKey key;
  if (kind == SortKind::kByNetwork) {
    const auto net = net_key(fields.NetId);
    key = {std::uint64_t{net[0]} << 56 | std::uint64_t{net[1]} << 48 | first_eight >> 16, last_eight << 8 | kBlank};
  } else {
    key = {first_eight, last_eight << 24 | kBlank << 16};
  }
  return {upper_ascii_bytes(key.high), upper_ascii_bytes(key.low)};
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
//
// Whether an entry moves at all cannot be foreseen; its comparison is made a
// step ahead, so that the branch on it waits for no load. With a gap over 1
// the next entry is in another chain, which this step does not change.
void shell_sort(Console& console, std::span<SortEntry> table) {
  const auto count = static_cast<std::ptrdiff_t>(table.size()) - 1;
  ScreenCount record_count(console);
  TalliedCount<kFourPlaceCount> shown(record_count, 20, 38, 1, std::max<std::ptrdiff_t>(count, 1));
  auto at = shown.start();
  SortEntry* const first = table.data() + 1;
  SortEntry* const end = table.data() + table.size();
  for (std::ptrdiff_t gap = count / 2; gap > 0; gap /= 2) {
    // From here on an entry has one a gap lower to be compared with.
    SortEntry* const lowest_hole = first + gap;
    auto stays = [gap, end](const SortEntry* entry) { return entry >= end || (entry - gap)->key <= entry->key; };
    bool inserting_stays = stays(lowest_hole);
    for (SortEntry* inserting = lowest_hole; inserting < end; ++inserting) {
      const bool next_stays = gap > 1 && stays(inserting + 1);
      shown.show(at, (inserting - gap)->record);
      if (!inserting_stays) {
        const SortEntry moving = *inserting;
        SortEntry* hole = inserting - gap;
        *inserting = *hole;
        while (hole >= lowest_hole) {
          const SortEntry* const low = hole - gap;
          shown.show(at, low->record);
          if (low->key <= moving.key) break;
          *hole = *low;
          hole -= gap;
        }
        *hole = moving;
      }
      inserting_stays = gap > 1 ? next_stays : stays(inserting + 1);
    }
  }
  shown.finish(at);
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
                                        const SortFieldsSource& read) {
  const std::size_t entries = std::size_t{record_count} + 1;
  HugeRoom<SortEntry> room = huge_room<SortEntry>(entries);
  if (!room) throw std::bad_alloc();
  const std::span<SortEntry> table(room.get(), entries);
  table[0] = {};
  show_sorting(console, kind, record_count);
  std::array<ConfSortFields, 256> fields;
  for (std::uint64_t first = 1; first <= record_count; first += fields.size()) {
    const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(fields.size(), record_count - first + 1));
    KESTO_TRY(read(static_cast<std::uint32_t>(first), std::span(fields.data(), count)));
    for (std::uint32_t i = 0; i < count; ++i) {
      const auto r = static_cast<std::uint32_t>(first + i);
      table[r] = {key_for(kind, fields[i]), r};
    }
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
