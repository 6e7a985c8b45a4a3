// The state of one kestodm run, shared by its set-up and its review.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "merge/description_file.h"
#include "merge/source_table.h"
#include "shared/data_file.h"
#include "shared/console/console.h"
#include "shared/files/dos_path.h"
#include "shared/files/text_file.h"

namespace kesto::merge {

struct MergeRun {
  Console& console;
  DosPaths& paths;
  bool automatic = false;
  std::filesystem::path scratch_path{};  // KESTO.TMP
  std::optional<DataFile> conferences{};    // KESTO.DAT, followed by name and length
  std::optional<TextReader> source{};
  std::string source_name{};  // as typed
  SourceLayout layout{};
  SourceTable table{};
  std::optional<DescriptionFile> descriptions{};
  std::uint32_t matches = 0;
};

// The steps of the run return false once it has ended through the abort;
// these three always do.

// Beep, a blank line, the message lines, the wait, then the abort.
bool fail(MergeRun& run, std::initializer_list<std::string_view> lines, double wait_seconds);
// A failed file operation, with the file and the error number.
bool file_failed(MergeRun& run, std::string_view file, std::string_view failed, const Error& error);
// The abort itself, after an error, Q or the end of the input.
bool abort_run(MergeRun& run);

}  // namespace kesto::merge
