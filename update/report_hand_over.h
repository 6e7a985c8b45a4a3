// Starting the report program in this program's place.
#pragma once

#include <string>

namespace kesto::update {

// Replaces this process with "kestor" from the folder of this executable,
// with an empty command line. Returns only when that failed, with the
// message to show.
std::string exec_report_program();

}  // namespace kesto::update
