// A fresh folder for kestodm's start: KESTO.DAT with two conferences and a
// source that lists both.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/merge/kestodm_run.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {

class MergeSetup : public ::testing::Test {
 protected:
  MergeSetup() {
    dir.write("KESTO.DAT", kMain + kChess);
    dir.write("DESCS.TXT",
              crlf_lines({example_line("Main Board", "The main board"), example_line("Chess", "Chess by mail")}));
  }
  bool scratch_left() const { return std::filesystem::exists(dir.path() / "KESTO.TMP"); }

  const std::string kMain = conf_bytes("Main Board");
  const std::string kChess = conf_bytes("Chess");
  TempDir dir;
};

}  // namespace kesto::testing
