// KESTO.DAT replaced under the editor by renaming a new file over it: the
// next write goes to the new file, and a record past its end is refused.
#include <gtest/gtest.h>

#include "editor/record_store.h"
#include "shared/files/file_ops.h"
#include "tests/editor/editor_fixture.h"

namespace kesto::testing {
namespace {

TEST(RecordStore, FollowsANewFileRenamedOverTheName) {
  TempDir dir;
  const auto list = fixture_conferences();
  dir.write("KESTO.DAT", data_bytes(list));
  auto store = editor::open_data_file("KESTO.DAT");
  ASSERT_TRUE(store);
  EXPECT_EQ((*store)->count(), 25u);

  // The shrink: ten records beside it, renamed over it.
  dir.write("TEMPFILE", data_bytes(list).substr(0, 10 * 126));
  ASSERT_TRUE(rename_file("TEMPFILE", "KESTO.DAT"));

  ConfRecord changed;
  auto written = (*store)->change(3, [](ConfRecord& r) { r.NetId = 7; }, changed);
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, WriteOutcome::kWritten);
  EXPECT_EQ((*store)->count(), 10u);
  auto expected = list;
  expected[2].net = 7;
  EXPECT_EQ(dir.read("KESTO.DAT"), data_bytes(expected).substr(0, 10 * 126));

  auto beyond = (*store)->change(11, [](ConfRecord& r) { r.NetId = 7; }, changed);
  ASSERT_TRUE(beyond);
  EXPECT_EQ(*beyond, WriteOutcome::kBeyondEnd);
  EXPECT_EQ(dir.read("KESTO.DAT").size(), 10u * 126);
}

TEST_F(EditorTest, AConferenceGoneFromAReplacedFileIsRefusedWithAMessage) {
  // While the network number error is shown, the update cuts the file to
  // ten records; the sysop then types a good number for conference 24.
  auto shrink_meanwhile = [this](ScriptedConsole& c) {
    c.on_wait([this, &c](double) {
      dir_.write("NEW", data_bytes(fixture_conferences()).substr(0, 10 * 126));
      ASSERT_TRUE(rename_file(dir_.path() / "NEW", dir_.path() / "KESTO.DAT"));
      c.push_keys("3\r");
    });
  };
  run(Keys{}.ext(scan::kEnd).times(9, scan::kDown).ext(scan::kLeft).enter().text("99"), editor::open_data_file,
      shrink_meanwhile);
  EXPECT_EQ(text(22, 1, 80), pad("Conference 24 is no longer in KESTO.DAT: NOT Saved  Press any Key", 80));
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences()).substr(0, 10 * 126));
}

}  // namespace
}  // namespace kesto::testing
