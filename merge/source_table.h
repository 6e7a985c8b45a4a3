// The source file as a table of names: each accepted line's name and its
// place in KESTO.TMP, sorted by name so that every conference can be looked
// up in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/fixed_text.h"

namespace kesto::merge {

// Where the name and the description stand on each source line: columns
// from 1, lengths at least 1.
struct SourceLayout {
  std::size_t name_column = 1;
  std::size_t name_length = 1;
  std::size_t desc_column = 1;
  std::size_t desc_length = 1;

  // Shorter lines hold no entry.
  std::size_t minimum_line_length() const;
};

// A typed column or length as a position: rounded half to even; nullopt for
// 0 and below. Values past any line's length are kept as the largest one.
std::optional<std::size_t> position_from(double answer);

// The name with a-z upper-cased.
FixedText<13> upper_name(FixedText<13> name);
// The name of a line (from its column, cut to the length), upper-cased a-z
// and blank-padded or cut to 13 characters.
FixedText<13> entry_name(std::string_view line, const SourceLayout& layout);
// The description of a line (from its column, cut to the length), with
// every control byte (0-31 and 127) as a blank: it goes into the display
// file, where such a byte would act on each caller's terminal.
std::string entry_description(std::string_view line, const SourceLayout& layout);

// More accepted lines than any board has conferences: a source this long is
// not a list of descriptions, and its KESTO.TMP would fill the disk.
inline constexpr std::size_t kMostSourceEntries = 1'000'000;

struct SourceEntry {
  FixedText<13> name;
  std::uint32_t line = 0;  // from 1 among the accepted lines: its KESTO.TMP record
};

using SourceTable = std::vector<SourceEntry>;

// Shell sort by name, bytes compared unsigned. Entries with equal names end
// up in the order this exact sequence of gaps and swaps leaves them in, and
// that order decides which of them a conference finds.
void shell_sort(SourceTable& table);

// Where a lookup of `key` in the sorted table stops: the first entry whose
// name is not below the key, or the last entry when every name is below it.
struct Lookup {
  std::size_t shown = 0;  // index of the entry the lookup stopped on
  bool found = false;     // that entry's name equals the key
};

// Binary search with the result of walking the table from its first entry
// until a name is not below the key. An empty table finds nothing.
Lookup look_up(const SourceTable& table, const FixedText<13>& key);

}  // namespace kesto::merge
