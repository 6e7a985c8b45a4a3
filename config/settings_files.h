// KESTO.CFG and KESTO.NET of the current directory, as kestoc reads and
// writes them.
#pragma once

#include <filesystem>
#include <optional>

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
  // The whole record in place, in one write, flushed to the disk.
  Status write_config(const ConfigRecord& config) const;

  bool net_names_present() const;
  // Networks 0-24, entry 0 kestoc's local label.
  ErrorOr<NetNames> read_net_names() const;
  Status write_net_names(const NetNames& names) const;

 private:
  std::filesystem::path config_;
  std::filesystem::path net_names_;
};

}  // namespace kesto
