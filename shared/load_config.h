// The one reader and the one writer of KESTO.CFG, and the settings load of
// the editor and the report: each says a failed load on its own screen.
#pragma once

#include <filesystem>
#include <string_view>

#include "shared/config_record.h"
#include "shared/files/dos_path.h"
#include "shared/files/error.h"

namespace kesto {

inline constexpr std::string_view kConfigFileName = "KESTO.CFG";

// Record 1 of the settings file at `path`, opened for reading only with a
// reader's sharing: nothing is created, and another reader's lock does not
// stop it. Errors name KESTO.CFG; their operation is kOpen when the file
// could not be opened, kRead when it is missing (53), shorter than its
// record (62) or could not be read.
ErrorOr<ConfigRecord> read_config_file(const std::filesystem::path& path);

// Saves `config` as record 1 of KESTO.CFG in the current directory by the
// suite's output rule: a link to it stays and its target gets the record,
// the bytes after the record stay, and KESTO.CFG is never written over
// another of the suite's inputs (CNAMES as `config` names it).
Status save_config(DosPaths& paths, const ConfigRecord& config);

struct LoadedConfig {
  ConfigRecord config;
  int desc_width = 0;
};

// read_config_file of KESTO.CFG in the current directory, with DescWidth.
// Nothing is shown: a failure is the caller's to tell (config_failure.h).
ErrorOr<LoadedConfig> LoadConfig(DosPaths& paths);

}  // namespace kesto
