#include "merge/source_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cmath>
#include <limits>
#include <utility>

#include "shared/number_format.h"

namespace kesto::merge {
namespace {

// Far beyond any line a text file holds, and safe to add to.
constexpr double kLargestPosition = std::numeric_limits<std::uint32_t>::max();

// Eight bytes from p as a word with the first byte highest: words compare
// as their bytes do one by one.
std::uint64_t high_first(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

// Byte by byte, as unsigned codes; in two words (bytes 0-7, then 5-12), as
// the sort makes millions.
bool name_less(const FixedText<13>& a, const FixedText<13>& b) {
  const std::uint64_t a_head = high_first(a.bytes.data()), b_head = high_first(b.bytes.data());
  if (a_head != b_head) return a_head < b_head;
  return high_first(a.bytes.data() + 5) < high_first(b.bytes.data() + 5);
}

// `length` characters of the line from `column`, fewer where it ends sooner.
std::string_view field_of(std::string_view line, std::size_t column, std::size_t length) {
  // substr throws when its start lies beyond the end. A column of 0 would wrap in the subtraction,
  // so it must be at least 1.
  if (column > line.size()) return {};
  return line.substr(column - 1, length);
}

}  // namespace

// A line must reach both columns but need not fill the fields: with columns 1 and 20, a line of 20
// characters is kept with a one-character description.
std::size_t SourceLayout::minimum_line_length() const { return std::max(name_column, desc_column); }

std::optional<std::size_t> position_from(double answer) {
  const double rounded = round_half_even(answer);
  // Negated so that a NaN is refused as well. 0.5 rounds to 0 and is refused; 1.5 becomes 2.
  if (!(rounded >= 1)) return std::nullopt;
  return static_cast<std::size_t>(std::min(rounded, kLargestPosition));
}

FixedText<13> upper_name(FixedText<13> name) {
  for (auto& b : name.bytes)
    if (b >= 'a' && b <= 'z') b = static_cast<std::uint8_t>(b - 'a' + 'A');
  return name;
}

FixedText<13> entry_name(std::string_view line, const SourceLayout& layout) {
  return upper_name(FixedText<13>::from(field_of(line, layout.name_column, layout.name_length)));
}

std::string entry_description(std::string_view line, const SourceLayout& layout) {
  std::string description(field_of(line, layout.desc_column, layout.desc_length));
  for (char& c : description)
    if (static_cast<std::uint8_t>(c) < 32 || c == 127) c = ' ';
  return description;
}

void shell_sort(SourceTable& table) {
  // Entries counted from 1 as in the gap sequence: entry j is table[j - 1].
  const std::size_t count = table.size();
  // With 0 or 1 entries the gap starts at 0, so count - 1 is never reached for an empty table.
  for (std::size_t gap = count / 2; gap > 0; gap /= 2) {
    for (std::size_t i = gap; i <= count - 1; ++i) {
      for (std::size_t j = i - gap + 1; j >= 1; j -= gap) {
        if (!name_less(table[j + gap - 1].name, table[j - 1].name)) break;
        std::swap(table[j - 1], table[j + gap - 1]);
        // j is unsigned: taking the gap off here would give 0 or wrap round to a huge index.
        if (j <= gap) break;
      }
    }
  }
}

// In a table of A and C, the key B stops at index 1 unfound, C is found there, and D falls back to
// the last entry, index 1, unfound.
Lookup look_up(const SourceTable& table, const FixedText<13>& key) {
  if (table.empty()) return {};
  auto first_not_below =
      std::lower_bound(table.begin(), table.end(), key,
                       [](const SourceEntry& e, const FixedText<13>& k) { return name_less(e.name, k); });
  if (first_not_below == table.end()) return {table.size() - 1, false};
  return {static_cast<std::size_t>(first_not_below - table.begin()), first_not_below->name == key};
}

}  // namespace kesto::merge
