/*
 * Turns the command tail and the list from the environment into the levels to write, or into a
 * refusal. One pass over the arguments gathers the level list, the plain flag and the remaining
 * words; what they mean together is decided only after it. Accepted levels then pass through
 * one_per_file, which compares them by level_suffix.
 */
#include "report/menu_request.h"

#include <algorithm>

#include "shared/number_format.h"

namespace kesto::report {
namespace {

constexpr std::string_view kLevelsOption = "--levels";
constexpr std::string_view kPlainOption = "--plain";

// Each item of a list, read as a level argument is read.
std::vector<double> levels_of(std::string_view list) {
  std::vector<double> levels;
  std::size_t at = 0;
  while (at < list.size()) {
    // The last item has no separator after it: its end is then the size, and the next start lies
    // past it, which ends the loop.
    const std::size_t end = std::min(list.find_first_of(", ", at), list.size());
    // Neighbouring separators leave an empty item, which is skipped: "10, 20" gives 10 and 20.
    if (end > at) levels.push_back(numeric_value(list.substr(at, end - at)));
    at = end + 1;
  }
  return levels;
}

// Keeps the first of the levels that name the same file.
std::vector<double> one_per_file(const std::vector<double>& levels) {
  std::vector<double> kept;
  std::vector<std::string> names;
  for (double level : levels) {
    std::string name = level_suffix(level);
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    names.push_back(std::move(name));
    kept.push_back(level);
  }
  return kept;
}

}  // namespace

std::string level_suffix(double level) { return level > 0 ? format_plain(level) : std::string(); }

MenuRequest read_menu_request(const std::vector<std::string>& args, const std::optional<std::string>& env_levels) {
  std::optional<std::string> list;
  bool plain = false;
  std::string tail;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == kLevelsOption) {
      if (i + 1 == args.size()) return {.refused = "--levels needs a list of levels, such as --levels 10,20"};
      // A repeated option extends the list: --levels 10 --levels 20 is read as 10,20.
      list = (list ? *list + "," : std::string()) + args[++i];
    } else if (args[i] == kPlainOption) {
      plain = true;
    } else {
      tail += (tail.empty() ? "" : " ") + args[i];
    }
  }
  if ((list || plain) && !tail.empty())
    return {.refused = "a LEVEL and --levels or --plain do not go together: \"" + tail + "\""};
  std::vector<double> levels;
  if (plain) levels.push_back(0);
  if (list) {
    const std::vector<double> listed = levels_of(*list);
    if (listed.empty()) return {.refused = "--levels was given no level"};
    levels.insert(levels.end(), listed.begin(), listed.end());
  } else if (!plain && !tail.empty()) {
    levels.push_back(numeric_value(tail));
  } else if (!plain) {
    // The plain CNFN stays what callers of every other level see.
    levels.push_back(0);
    if (env_levels) {
      // A list of separators alone adds nothing here, where --levels refuses it.
      const std::vector<double> listed = levels_of(*env_levels);
      levels.insert(levels.end(), listed.begin(), listed.end());
    }
  }
  return {.levels = one_per_file(levels)};
}

}  // namespace kesto::report
