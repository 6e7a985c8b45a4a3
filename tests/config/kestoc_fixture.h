// kestoc's flow in a fresh folder: the keys that save and quit, and the
// settings files as the suite writes them by default.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/config/kestoc_run.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {

inline constexpr const char* kQuit = "Q";
inline constexpr const char* kSave = "S";
// Typed at the network prompt: refused with a one-second message, which
// leaves a snapshot of the whole walk screen.
inline constexpr const char* kPeek = "99";

inline std::string cfg_field(const std::string& cfg, std::size_t offset, std::size_t width) {
  return cfg.substr(offset, width);
}

class KestocTest : public ::testing::Test {
 protected:
  void write_default_files() {
    dir.write("KESTO.CFG", default_config_bytes());
    dir.write("KESTO.NET", blank_net_bytes());
  }
  TempDir dir;
};

}  // namespace kesto::testing
