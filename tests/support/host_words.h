// The host system's own words for an error, as the suite's messages quote them.
#pragma once

#include <string_view>

namespace kesto::testing {

// A file that is not there, and a folder that is not there (on Linux the
// suite's own words for error 76).
#ifdef _WIN32
inline constexpr std::string_view kMissingFileWords = "The system cannot find the file specified";
inline constexpr std::string_view kMissingFolderWords = "The system cannot find the path specified";
#else
inline constexpr std::string_view kMissingFileWords = "No such file or directory";
inline constexpr std::string_view kMissingFolderWords = "path not found";
#endif

}  // namespace kesto::testing
