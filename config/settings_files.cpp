/*
 * Ties the settings program to its two files, whose paths are worked out once in the constructor
 * and kept. Reading and writing are left to shared functions; this class adds the whole-record
 * test and hands over the paths that those functions need.
 */
#include "config/settings_files.h"

#include "config/network_editor.h"
#include "shared/files/file_ops.h"
#include "shared/files/suite_inputs.h"
#include "shared/load_config.h"

namespace kesto {
namespace {

std::filesystem::path resolve_or_name(DosPaths& paths, std::string_view name) {
  auto resolved = paths.resolve(name);
  // A name that does not resolve is used as it stands, so the constructor goes on and a problem
  // shows only when the file is used.
  return resolved ? *resolved : std::filesystem::path(name);
}

}  // namespace

SettingsFiles::SettingsFiles(DosPaths& paths)
    : paths_(paths), config_(resolve_or_name(paths, "KESTO.CFG")), net_names_(resolve_or_name(paths, "KESTO.NET")) {}

bool SettingsFiles::config_present() const {
  if (!file_exists(config_)) return false;
  auto length = file_length(config_);
  // A longer file counts as present too.
  return length && *length >= ConfigRecord::kSize;
}

std::optional<ConfigRecord> SettingsFiles::read_config() const {
  ErrorOr<ConfigRecord> config = read_config_file(config_);
  // The cause of the error is dropped here; the caller learns only that there is no record.
  if (!config) return std::nullopt;
  return *config;
}

Status SettingsFiles::write_config(const ConfigRecord& config) const { return save_config(paths_, config); }

bool SettingsFiles::net_names_present() const { return file_exists(net_names_); }

ErrorOr<NetNames> SettingsFiles::read_net_names() const { return read_net_names_fixed(net_names_, kLocalLabel); }

Status SettingsFiles::write_net_names(const NetNames& names, std::string_view cnames_path) const {
  // The kesto:: is needed because the member function of the same name hides the free one.
  return kesto::write_net_names(net_names_, names, SuiteInputs(paths_, cnames_path));
}

}  // namespace kesto
