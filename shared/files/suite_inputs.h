// The files the suite's programs read, which no display file may be.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shared/files/dos_path.h"

namespace kesto {

// The suite's own files in the current folder that its programs read.
inline constexpr std::string_view kSuiteInputs[] = {"KESTO.CFG", "KESTO.NET", "KESTO.DAT", "$KESTO1.MSG",
                                                    "$KESTO2.MSG"};

// The input that writing host path `output` would overwrite: "CNAMES" when it
// is the file that `cnames_path` (as the settings give it) names, else the
// name of one of kSuiteInputs; nullopt when it is none of them.
std::optional<std::string> input_written_over(DosPaths& paths, const std::filesystem::path& output,
                                              std::string_view cnames_path);

}  // namespace kesto
