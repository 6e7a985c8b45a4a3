// The closing line of every walk: S)ave, C)hange or Q)uit.
#pragma once

#include <optional>

#include "config/settings_files.h"
#include "shared/config_record.h"
#include "shared/console/console.h"
#include "shared/net_names.h"

namespace kesto {

enum class Command { kSaved, kChange, kQuit };

// Shows the line on row 24 and reads keys until S saved both files, C or Q.
// A save that fails is reported on row 25 and the line waits again.
// nullopt: the input ended.
std::optional<Command> command_line(Console& console, const SettingsFiles& files, const ConfigRecord& config,
                                    const NetNames& names);

}  // namespace kesto
