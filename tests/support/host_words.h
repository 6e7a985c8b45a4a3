// The host system's own words for an error, as the suite's messages quote them.
#pragma once

#include <string_view>

namespace kesto::testing {

// A file that is not there, a folder that is not there (on Linux the
// suite's own words for error 76), and a folder where a file was to be.
#ifdef _WIN32
inline constexpr std::string_view kMissingFileWords = "The system cannot find the file specified";
inline constexpr std::string_view kMissingFolderWords = "The system cannot find the path specified";
inline constexpr std::string_view kFolderInTheWayWords = "An operation is not supported on a directory";
#else
inline constexpr std::string_view kMissingFileWords = "No such file or directory";
inline constexpr std::string_view kMissingFolderWords = "path not found";
inline constexpr std::string_view kFolderInTheWayWords = "Is a directory";
#endif

}  // namespace kesto::testing
