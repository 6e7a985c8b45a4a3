/*
 * Gathers the host paths of files that output must not land on, then compares a proposed output
 * against them in the order they were added.
 */
#include "shared/files/suite_inputs.h"

#include <utility>

#include "shared/files/file_ops.h"

namespace kesto {

SuiteInputs::SuiteInputs(DosPaths& paths, std::string_view cnames_path) {
  auto keep = [&](std::string_view dos_path, std::string name, std::string description) {
    // A path that leads nowhere here (a drive not mapped) names no file to keep.
    if (ErrorOr<std::filesystem::path> host = paths.resolve(dos_path))
      add(std::move(*host), Input{std::move(name), std::move(description)});
  };
  if (!cnames_path.empty()) keep(cnames_path, "CNAMES", "CNAMES, PCBoard's list of conferences");
  for (std::string_view name : kSuiteFiles)
    keep(name, std::string(name), std::string(name) + ", one of the suite's files");
}

void SuiteInputs::add(std::filesystem::path host, Input input) {
  kept_.push_back(Kept{std::move(host), std::move(input)});
}

std::optional<SuiteInputs::Input> SuiteInputs::written_over(const std::filesystem::path& output,
                                                            std::string_view replacing) const {
  // The first match wins, so a file kept under two names is reported by the earlier one. The
  // exemption goes by name: another entry leading to the same file still matches.
  for (const Kept& kept : kept_)
    if (kept.input.name != replacing && same_file(kept.host, output)) return kept.input;
  return std::nullopt;
}

}  // namespace kesto
