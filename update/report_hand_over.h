// Starting the report program in this program's place.
#pragma once

namespace kesto::update {

// Replaces this process with "kestor" from the folder of this executable,
// with an empty command line. Returns only when that failed, after saying so
// on standard error; the result is then the exit status to end with.
int exec_report_program();

}  // namespace kesto::update
