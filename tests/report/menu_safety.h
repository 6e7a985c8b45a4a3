// What the tests of the menu's safety share: an old menu drawn by hand, the
// files a folder holds.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/report/report_harness.h"

namespace kesto::report::testing {

inline constexpr const char* kOldMenu = "@X0F  The menu callers see now \xB3 drawn by hand\r\n";

// Every file below the folder with its bytes.
inline std::map<std::string, std::string> files_below(const kesto::testing::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), dir.path()).string()] = dir.read(entry.path());
  return files;
}

inline std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace kesto::report::testing
