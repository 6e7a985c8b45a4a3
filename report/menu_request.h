// Which display files one run of the report writes: the plain CNFN, one
// security level's CNFNxx, or several levels' files from one read and one
// sort of KESTO.DAT.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::report {

struct MenuRequest {
  // One level a file, in the order written; a level of 0 or less is the
  // plain CNFN. Never empty.
  std::vector<double> levels = {};
  // Why the command line was refused; the levels are then not read.
  std::string refused = {};
};

// From the command line and KESTO_LEVELS:
// - "--levels LIST": each level of LIST (separated by commas or blanks),
//   and the plain CNFN first when "--plain" is given too;
// - "--plain" alone: the plain CNFN;
// - a LEVEL: that level alone, read from the whole command tail;
// - nothing, with KESTO_LEVELS holding a list: the plain CNFN, then each
//   level of the list; without it, the plain CNFN.
// Levels whose files have the same name are written once, the first kept.
MenuRequest read_menu_request(const std::vector<std::string>& args, const std::optional<std::string>& env_levels);

// What a level appends to the configured path: nothing for the plain CNFN.
std::string level_suffix(double level);

}  // namespace kesto::report
