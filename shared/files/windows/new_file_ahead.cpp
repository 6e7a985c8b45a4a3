#include "shared/files/file_ops.h"

namespace kesto {

// Windows has no unnamed files to make ahead: FileReplacement::begin makes
// its new file itself.
NewFileAhead NewFileAhead::prepare(const std::filesystem::path&) { return {}; }

std::optional<UniqueFd> NewFileAhead::take_for(const std::filesystem::path&) { return std::nullopt; }

}  // namespace kesto
