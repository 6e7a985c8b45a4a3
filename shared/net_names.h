// KESTO.NET: 8-byte network names; record k names NetId k.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/files/error.h"
#include "shared/files/suite_inputs.h"
#include "shared/fixed_text.h"

namespace kesto {

using NetNameRecord = FixedText<8>;

// Names indexed by NetId from 0; entry 0 is the program's local label.
struct NetNames {
  std::vector<NetNameRecord> entries;

  // Entry for NetId; nullptr when the table has no such entry.
  const NetNameRecord* find(int net_id) const;
};

inline constexpr int kConfigNetworks = 24;

// The configuration program and the editor: entries 0-24, entry 0 the local
// label, 1-24 from records 1-24 (records missing from a short file read as
// blanks).
ErrorOr<NetNames> read_net_names_fixed(const std::filesystem::path& path, std::string_view local_label);
// The report: entries 0..n, n = whole records in the file; entry 0 the label.
ErrorOr<NetNames> read_net_names_all(const std::filesystem::path& path, std::string_view local_label);
// Writes entries 1-24 as records 1-24, leaving any bytes after them in place,
// by the suite's output rule: never over one of `never_over` but KESTO.NET.
Status write_net_names(const std::filesystem::path& path, const NetNames& names, const SuiteInputs& never_over);
// 24 blank names (and the local label in entry 0).
NetNames blank_net_names(std::string_view local_label);

}  // namespace kesto
