// The five counts of a conference, from the PCBoard files its block names.
#pragma once

#include <cstdint>
#include <string>

#include "update/update_state.h"

namespace kesto::update {

enum class ListKind { kScripts, kBulletins, kDirectories, kDoors };

// Records (doors: lines) of a list file; 0 for an empty path, a missing file,
// a file that could not be counted, and for a conference other than 0 that
// names the main board's list (compared with letter case).
std::int16_t count_list(UpdateState& state, ListKind kind, const std::string& dos_path);

// The active-message number at bytes 8-11 of the message base's first block.
std::int16_t count_messages(UpdateState& state, const std::string& dos_path);

}  // namespace kesto::update
