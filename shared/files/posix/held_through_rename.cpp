#include "shared/files/held_through_rename.h"

namespace kesto {

// The old file stays open, and locked, through the rename.
Status ready_for_rename_over(RecordFile&) { return {}; }

}  // namespace kesto
