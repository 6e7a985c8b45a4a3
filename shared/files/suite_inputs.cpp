/*
 * Tells whether an output path is a file the programs read, comparing the files themselves after
 * resolving each name, the configured one first.
 */
#include "shared/files/suite_inputs.h"

#include "shared/files/file_ops.h"

namespace kesto {

std::optional<std::string> input_written_over(DosPaths& paths, const std::filesystem::path& output,
                                              std::string_view cnames_path) {
  auto is_output = [&](std::string_view name) {
    ErrorOr<std::filesystem::path> input = paths.resolve(name);
    // A name that does not resolve counts as no match.
    return input && same_file(*input, output);
  };
  if (!cnames_path.empty() && is_output(cnames_path)) return "CNAMES";
  for (std::string_view name : kSuiteInputs)
    if (is_output(name)) return std::string(name);
  return std::nullopt;
}

}  // namespace kesto
