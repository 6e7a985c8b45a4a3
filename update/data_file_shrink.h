// Cutting KESTO.DAT down to the conferences CNAMES now lists.
#pragma once

#include "shared/files/error.h"
#include "update/update_state.h"

namespace kesto::update {

// Shows the reorganising screen, then replaces KESTO.DAT by a copy of its
// first records through TEMPFILE, the old file kept as KESTO.BAK, and says
// so. KESTO.DAT is at every moment either the old file or the whole new
// one. The error when the old file had to be kept as it was.
Status shrink_data_file(UpdateState& state, int conferences);

}  // namespace kesto::update
