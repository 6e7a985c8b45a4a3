// A failed load of KESTO.CFG on the screen, as the editor and the report
// say it.
#pragma once

#include "shared/console/console.h"
#include "shared/files/error.h"

namespace kesto {

// Bell, "Error Occured OPENing File: KESTO.CFG" (an open that failed) or
// "Error Occured READing File: KESTO.CFG" on a line of its own, a one-second
// wait when `wait_after_message` (the report), light grey on black and
// " >>>> PROGRAM ABORTED <<<<". The caller then closes its files and ends.
void report_config_failure(Console& console, const Error& error, bool wait_after_message);

}  // namespace kesto
