// The review: every named conference of KESTO.DAT looked up in the source
// table and its description taken over, typed or left alone.
#pragma once

#include "merge/merge_state.h"

namespace kesto::merge {

// Reviews every conference. false: the run ended through the abort.
[[nodiscard]] bool review_conferences(MergeRun& run);

}  // namespace kesto::merge
