// kestoc, the configuration program: creates KESTO.CFG and KESTO.NET with
// their defaults, walks the sysop through every setting and saves on S.
#pragma once

#include <string>
#include <vector>

#include "shared/console/console.h"
#include "shared/files/dos_path.h"

namespace kesto {

// The whole program. 0 when the sysop ended it with S or Q, 1 when the input
// ended first (nothing more is written then). kestoc takes no arguments.
int run_kestoc(Console& console, DosPaths& paths, const std::vector<std::string>& args);

}  // namespace kesto
