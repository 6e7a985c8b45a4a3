// The sample BBS's display file as the real suite writes it: examples/bbs
// copied to a fresh folder, kestou /R run there (it hands over to kestor),
// with a fixed clock for the "Updated" stamp.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/padding.h"
#include "tests/support/temp_dir.h"

namespace kesto::viewer::testing {

using kesto::testing::repeat;

inline std::string sample_display() {
  kesto::testing::TempDir dir;
  std::filesystem::copy(std::filesystem::path(KESTO_SOURCE_DIR) / "examples" / "bbs", dir.path(),
                        std::filesystem::copy_options::recursive);
  const std::string command = "KESTO_DRIVE_C='" + (dir.path() / "C").string() +
                              "' SOURCE_DATE_EPOCH=1766500000 '" KESTO_BIN_DIR "/kestou' /R </dev/null >run.log 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << dir.read("run.log");
  return dir.read("C/PCB/GEN/CNFN");
}

}  // namespace kesto::viewer::testing
