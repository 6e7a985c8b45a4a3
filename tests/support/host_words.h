// The host system's own words for an error, as the suite's messages quote them.
#pragma once

#include <string_view>

namespace kesto::testing {

// A file that is not there.
#ifdef _WIN32
inline constexpr std::string_view kMissingFileWords = "The system cannot find the file specified";
#else
inline constexpr std::string_view kMissingFileWords = "No such file or directory";
#endif

}  // namespace kesto::testing
