// The settings load of the editor and the report.
#pragma once

#include <optional>
#include <string_view>

#include "shared/config_record.h"
#include "shared/files/dos_path.h"
#include "shared/files/error.h"
#include "shared/net_names.h"

namespace kesto {

class Console;

struct LoadedConfig {
  ConfigRecord config;
  int desc_width = 0;
};

enum class ConfigLoadFailure { kOpen, kRead };

struct ConfigLoadError {
  ConfigLoadFailure failure;
  Error error;
};

// Reads record 1 of KESTO.CFG in the current directory. A missing file or one
// shorter than its record is a read failure and nothing is created.
std::optional<LoadedConfig> read_config(DosPaths& paths, ConfigLoadError* why = nullptr);

// The screen side of a failed load: bell, "Error Occured OPENing File:
// KESTO.CFG" or "Error Occured READing File: KESTO.CFG" on a line of its own,
// a one-second wait when `wait_after_message` (the report), light grey on
// black and " >>>> PROGRAM ABORTED <<<<". The caller then closes its files
// and ends.
void report_config_failure(Console& console, ConfigLoadFailure failure, bool wait_after_message);

// read_config, and report_config_failure when it fails.
std::optional<LoadedConfig> LoadConfig(Console& console, DosPaths& paths, bool wait_after_message);

}  // namespace kesto
