// A file this process holds open while a new file is renamed over its name.
#pragma once

#include "shared/files/error.h"
#include "shared/files/record_file.h"

namespace kesto {

// Readies `held`, open in this process, for a rename of a new file over its
// name. On Linux, where a rename replaces an open file, it stays open and
// its record locks keep other writers off until the caller closes it after
// the rename. On Windows, which refuses to replace a file that its own
// process holds open, it is closed here, its locks given up, just before the
// rename.
Status ready_for_rename_over(RecordFile& held);

}  // namespace kesto
