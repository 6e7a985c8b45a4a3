// kestoc's command line saving onto a full disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/config/command_line_fixture.h"

namespace kesto::testing {
namespace {

TEST_F(CommandLineTest, AFullDiskIsReportedWithItsNumber) {
  std::filesystem::create_symlink("/dev/full", dir.path() / "KESTO.CFG");
  EXPECT_EQ(run("SQ"), Command::kQuit);
  EXPECT_EQ(console.text_at(25, 21, 42), "ERROR! Could Not SAVE KESTO.CFG (Error 61)");
  std::filesystem::remove(dir.path() / "KESTO.CFG");
}

}  // namespace
}  // namespace kesto::testing
