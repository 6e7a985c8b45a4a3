#include "shared/load_config.h"

#include <array>

#include "shared/console/console.h"
#include "shared/files/file_ops.h"
#include "shared/files/record_file.h"

namespace kesto {
namespace {

constexpr std::string_view kConfigName = "KESTO.CFG";

std::optional<LoadedConfig> fail(ConfigLoadError* why, ConfigLoadFailure failure, Error error) {
  if (why) *why = ConfigLoadError{failure, error};
  return std::nullopt;
}

}  // namespace

std::optional<LoadedConfig> read_config(DosPaths& paths, ConfigLoadError* why) {
  auto path = paths.resolve(kConfigName);
  if (!path) return fail(why, ConfigLoadFailure::kOpen, path.error());
  // A plain open would create the file; a reader must not leave an empty
  // KESTO.CFG behind for the configuration program to take as settings.
  if (!file_exists(*path)) return fail(why, ConfigLoadFailure::kRead, Error{kFileNotFound});
  auto file = RecordFile::open(*path, ConfigRecord::kSize, FileAccess::kReadShared);
  if (!file) return fail(why, ConfigLoadFailure::kOpen, file.error());
  auto length = file->length();
  if (!length) return fail(why, ConfigLoadFailure::kRead, length.error());
  if (*length < ConfigRecord::kSize) return fail(why, ConfigLoadFailure::kRead, Error{kInputPastEnd});
  std::array<std::uint8_t, ConfigRecord::kSize> bytes{};
  if (auto read = file->read(1, bytes); !read) return fail(why, ConfigLoadFailure::kRead, read.error());
  LoadedConfig loaded;
  loaded.config = ConfigRecord::decode(bytes);
  loaded.desc_width = DescWidth(loaded.config.FieldSelection.str());
  return loaded;
}

void report_config_failure(Console& console, ConfigLoadFailure failure, bool wait_after_message) {
  console.bell();
  if (console.col() != 1) console.print_line();
  console.print_line(failure == ConfigLoadFailure::kOpen ? "Error Occured OPENing File: KESTO.CFG"
                                                         : "Error Occured READing File: KESTO.CFG");
  if (wait_after_message) console.wait_seconds(1);
  console.set_color(7, 0);
  console.print_line(" >>>> PROGRAM ABORTED <<<<");
}

std::optional<LoadedConfig> LoadConfig(Console& console, DosPaths& paths, bool wait_after_message) {
  ConfigLoadError why{};
  auto loaded = read_config(paths, &why);
  if (!loaded) report_config_failure(console, why.failure, wait_after_message);
  return loaded;
}

}  // namespace kesto
