#include "shared/files/held_through_rename.h"

namespace kesto {

// MoveFileExW refuses a target that any handle has open, this process's own
// included.
Status ready_for_rename_over(RecordFile& held) { return held.close(); }

}  // namespace kesto
