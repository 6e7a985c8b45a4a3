// kestodm, the description merge program: takes conference descriptions from
// a text file laid out in columns into KESTO.DAT, each confirmed by a key or,
// with "/A" on the command line, all at once.
#pragma once

#include <string>
#include <vector>

#include "shared/console/console.h"
#include "shared/files/dos_path.h"

namespace kesto {

// The whole program. 0 when every conference was reviewed; 1 when the run
// aborted (an error, Q, or the end of the input where an answer or a key was
// due). KESTO.TMP is gone either way.
int run_kestodm(Console& console, DosPaths& paths, const std::vector<std::string>& args);

}  // namespace kesto
