/*
 * Loads and saves the settings record. LoadConfig resolves the file name, has read_config_file
 * fetch the record and derives the description width from its FieldSelection; save_config resolves
 * the same name and replaces the record.
 */
#include "shared/load_config.h"

#include <array>

#include "shared/files/file_ops.h"
#include "shared/files/output_file.h"
#include "shared/files/record_file.h"
#include "shared/files/suite_inputs.h"
#include "shared/text.h"

namespace kesto {

ErrorOr<ConfigRecord> read_config_file(const std::filesystem::path& path) {
  auto read_error = [&](int number) {
    return Error{number}.about(FileOperation::kRead, kConfigFileName, path.string());
  };
  // A random-access open would create the file and its read find nothing; a
  // reader must not leave an empty KESTO.CFG behind for the configuration
  // program to take as settings.
  if (!file_exists(path)) return read_error(kFileNotFound);
  RecordFile file = KESTO_TRY(RecordFile::open(path, ConfigRecord::kSize, FileAccess::kReadShared, kConfigFileName));
  const std::uint64_t length = KESTO_TRY(file.length());
  // Checked before the read, so a short file gives kInputPastEnd; a longer one passes and only
  // record 1 is taken.
  if (length < ConfigRecord::kSize) return read_error(kInputPastEnd);
  std::array<std::uint8_t, ConfigRecord::kSize> bytes{};
  KESTO_TRY(file.read(1, bytes));
  KESTO_TRY(file.close());
  return ConfigRecord::decode(bytes);
}

Status save_config(DosPaths& paths, const ConfigRecord& config) {
  const std::filesystem::path path = KESTO_TRY(paths.resolve(kConfigFileName));
  // The CNAMES path comes from the settings being saved, not from those on disk.
  const SuiteInputs inputs(paths, trim_right(config.CnamesPath.str()));
  return replace_file(path, config.encode(), inputs, kConfigFileName, OldBytesAfter::kKept);
}

ErrorOr<LoadedConfig> LoadConfig(DosPaths& paths) {
  ErrorOr<std::filesystem::path> path = paths.resolve(kConfigFileName);
  // This failure comes before read_config_file, so the operation and file name are added here.
  if (!path) return path.error().about(FileOperation::kOpen, kConfigFileName);
  LoadedConfig loaded{KESTO_TRY(read_config_file(*path))};
  loaded.desc_width = DescWidth(loaded.config.FieldSelection.str());
  return loaded;
}

}  // namespace kesto
