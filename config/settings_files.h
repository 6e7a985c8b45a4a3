// KESTO.CFG and KESTO.NET of the current directory, as kestoc reads and
// writes them.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "shared/config_record.h"
#include "shared/files/dos_path.h"
#include "shared/files/error.h"
#include "shared/net_names.h"

namespace kesto {

class SettingsFiles {
 public:
  explicit SettingsFiles(DosPaths& paths);

  // KESTO.CFG holds a whole record. A shorter file (0 bytes, say) holds no
  // settings and counts as missing.
  bool config_present() const;
  // Record 1, or nullopt when the file holds no whole record or cannot be read.
  std::optional<ConfigRecord> read_config() const;
  // The whole record, KESTO.CFG replaced in one step (save_config).
  Status write_config(const ConfigRecord& config) const;

  bool net_names_present() const;
  // Networks 0-24, entry 0 kestoc's local label.
  ErrorOr<NetNames> read_net_names() const;
  // Never over CNAMES where `cnames_path` (the settings' own) leads, nor over
  // another of the suite's files.
  Status write_net_names(const NetNames& names, std::string_view cnames_path) const;

 private:
  DosPaths& paths_;
  std::filesystem::path config_;
  std::filesystem::path net_names_;
};

}  // namespace kesto
