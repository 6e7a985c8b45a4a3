/*
 * Gives an empty list, so callers find no terminal variables here.
 */
#include "shared/program_info.h"

namespace kesto {

std::span<const ProgramInfo::Item> terminal_variables() { return {}; }

}  // namespace kesto
