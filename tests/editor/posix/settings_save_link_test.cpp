// Alt+X saves the settings through a link to KESTO.CFG: the link stays.
#include <filesystem>
#include <iterator>
#include <string>

#include "tests/editor/editor_fixture.h"
#include "tests/editor/saved_settings.h"

namespace kesto::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(EditorTest, ALinkedSettingsFileStaysALinkAndItsTargetGetsTheRecordAndKeepsItsTail) {
  const std::string tail = "the sysop's notes after the record\r\n";
  dir_.write("setup/KESTO.CFG", fixture_config() + tail);
  // The fixture's own file has to go first, since create_symlink fails on a name that exists. The
  // relative target is resolved from the directory that holds the link.
  fs::remove("KESTO.CFG");
  fs::create_symlink("setup/KESTO.CFG", "KESTO.CFG");

  EXPECT_EQ(run(Keys{}.f(8).alt('X')), 0);

  EXPECT_TRUE(fs::is_symlink("KESTO.CFG"));
  EXPECT_EQ(dir_.read("setup/KESTO.CFG"), saved_record() + tail);
  // One entry means the save left no temporary or backup file beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator("setup"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace kesto::testing
