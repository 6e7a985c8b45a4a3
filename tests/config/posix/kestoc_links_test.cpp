// kestoc's save through symbolic links, and onto a full disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/config/kestoc_fixture.h"
#include "tests/config/kestoc_run.h"

namespace kesto::testing {
namespace {

// The settings saved through links, with what follows their records kept.
TEST_F(KestocTest, LinkedSettingsFilesStayLinksAndTheirTargetsGetTheSave) {
  const std::string tail = "notes kept after the record";
  dir.write("setup/KESTO.CFG", default_config_bytes() + tail);
  dir.write("setup/KESTO.NET", blank_net_bytes() + "EXTRA-25");
  std::filesystem::create_symlink("setup/KESTO.CFG", dir.path() / "KESTO.CFG");
  std::filesystem::create_symlink("setup/KESTO.NET", dir.path() / "KESTO.NET");
  KestocRun run({"Kesto BB\r" + std::string(12, '\r') + kSave});
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "KESTO.CFG"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "KESTO.NET"));
  std::string cfg = default_config_bytes();
  cfg.replace(0, 77, std::string(34, ' ') + "Kesto BB" + std::string(35, ' '));
  EXPECT_EQ(dir.read("setup/KESTO.CFG"), cfg + tail);
  EXPECT_EQ(dir.read("setup/KESTO.NET"), blank_net_bytes() + "EXTRA-25");
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(dir.path() / "setup"), std::filesystem::directory_iterator()),
      2);
}

// Files that cannot be written: the save is refused on the screen and the
// sysop can still quit.
TEST_F(KestocTest, ConfigOnAFullDiskIsNotSavedAndQuitStillWorks) {
  std::filesystem::create_symlink("/dev/full", dir.path() / "KESTO.CFG");
  KestocRun run({"", "", enter_every_field() + "SSQ"});
  EXPECT_EQ(run.status, 0);
  EXPECT_GE(run.console.bell_count(), 2);
  EXPECT_EQ(dir.read("KESTO.NET"), blank_net_bytes());
  std::filesystem::remove(dir.path() / "KESTO.CFG");  // the link, before the folder's clean-up follows it
}

}  // namespace
}  // namespace kesto::testing
