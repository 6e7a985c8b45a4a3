// Alt+X saves the settings by the suite's output rule: what follows the
// record stays, and no other file of the suite is written over.
#include <filesystem>
#include <string>

#include "tests/editor/editor_fixture.h"
#include "tests/editor/saved_settings.h"

namespace kesto::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(EditorTest, BytesAfterTheRecordAreKept) {
  const std::string tail(3000, '\xA5');
  dir_.write("KESTO.CFG", fixture_config() + tail);
  EXPECT_EQ(run(Keys{}.f(8).alt('X')), 0);
  EXPECT_EQ(dir_.read("KESTO.CFG"), saved_record() + tail);
}

// KESTO.CFG made a second name of KESTO.DAT: the save would replace the
// conferences with settings.
TEST_F(EditorTest, ASettingsFileThatIsAlsoTheDataFileIsNotSavedOver) {
  const std::string conferences = dir_.read("KESTO.DAT");
  fs::remove("KESTO.CFG");
  dir_.write("KESTO.DAT", fixture_config() + conferences.substr(256));
  fs::create_hard_link("KESTO.DAT", "KESTO.CFG");
  const std::string before = dir_.read("KESTO.DAT");

  EXPECT_EQ(run(Keys{}.alt('X').esc()), 1);

  EXPECT_EQ(text(25, 1, 80), padded("Error 70 WRITing KESTO.CFG!  Alt-X=Try Again  <Esc>=Exit Without Saving", 80));
  EXPECT_EQ(dir_.read("KESTO.DAT"), before);
  EXPECT_TRUE(fs::equivalent("KESTO.CFG", "KESTO.DAT"));
}

}  // namespace
}  // namespace kesto::testing
