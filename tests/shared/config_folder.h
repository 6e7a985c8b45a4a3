// KESTO.CFG read from a fresh folder, no drive mapped.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shared/config_record.h"
#include "shared/files/dos_path.h"
#include "tests/support/temp_dir.h"

namespace kesto {

inline std::string default_bytes() {
  auto b = ConfigRecord::defaults().encode();
  return std::string(b.begin(), b.end());
}

class ReadConfigTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  DosPaths paths_{[](const std::string&) { return std::optional<std::string>(); }};
};

}  // namespace kesto
