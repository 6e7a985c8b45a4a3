// A display file replaces an old menu, never a file that a link shows to be
// none.
#include "shared/files/display_file_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

TEST(DisplayFileCheckThroughLinks, TheNameOfTheFileALinkLeadsToCounts) {
  testing::TempDir dir;
  dir.write("PCB/PCBOARD.DAT", "settings\r\n");
  std::filesystem::create_symlink("PCB/PCBOARD.DAT", "CNFN");
  std::optional<ForeignFile> foreign = foreign_to_display("CNFN");
  ASSERT_TRUE(foreign.has_value());
  EXPECT_EQ(foreign->description, "PCBOARD.DAT, one of PCBoard's own files");
  // A device is written straight, whatever it is named.
  std::filesystem::create_symlink("/dev/null", "USERS");
  EXPECT_FALSE(foreign_to_display("USERS").has_value());
}

}  // namespace
}  // namespace kesto
