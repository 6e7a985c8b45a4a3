// The order of the menu rows: by name, or by network and name.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "shared/conf_record.h"
#include "shared/console/console.h"
#include "shared/files/error.h"

namespace kesto::report {

enum class SortKind { kByName = 1, kByNetwork = 2 };

// Bytes the order table takes per conference, for the memory test.
std::uint64_t sort_entry_size(SortKind kind);

// The memory test before the table is made: false (after the beep, the
// message and a key) when `free_bytes` cannot hold it.
bool sort_memory_available(Console& console, SortKind kind, std::uint32_t record_count, std::uint64_t free_bytes);

// Record numbers in listing order; entry 0 is unused, entry i is position i.
using OrderTable = std::vector<std::uint32_t>;

// Reads the sort's fields of records first, first + 1, ... into `into`: many
// at a call, as the sort reads every record.
using SortFieldsSource = std::function<Status(std::uint32_t first, std::span<ConfSortFields> into)>;

// Reads records 1..record_count through `read` and sorts them with the
// progress on screen rows 18-20.
ErrorOr<OrderTable> build_listing_order(Console& console, SortKind kind, std::uint32_t record_count,
                                        const SortFieldsSource& read);

}  // namespace kesto::report
