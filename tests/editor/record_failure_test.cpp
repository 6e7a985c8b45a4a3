// A record of KESTO.DAT that cannot be read or written: the bell, the error
// on the message row until a key, and nothing on the screen that is not in
// the file.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace kesto::testing {
namespace {

TEST_F(EditorTest, AFailedWriteShowsTheErrorAndLeavesTheCellAsItWas) {
  const std::string before = dir_.read("KESTO.DAT");
  run(Keys{}.f(2), FaultyStore::opener({.on_write = true, .record = 1, .number = 61}));
  // The input ended at the message's wait: the message is still there.
  EXPECT_EQ(text(22, 1, 80), padded("Error 61 Occured WRITing File: KESTO.DAT Conference 0  Press any Key", 80));
  EXPECT_TRUE(colored(22, 1, 80, {15, 4}));
  EXPECT_EQ(console_->bell_count(), 1);
  EXPECT_TRUE(colored(11, 2, 4, {15, 0}));
  EXPECT_EQ(dir_.read("KESTO.DAT"), before);

  run(Keys{}.f(2).text(" ").ext(scan::kDown), FaultyStore::opener({.on_write = true, .record = 1, .number = 61}));
  EXPECT_EQ(text(22, 1, 80), std::string(80, ' '));
  EXPECT_TRUE(colored(22, 1, 80, {7, 0}));
  EXPECT_EQ(text(12, 1, 1), std::string(kPointer));  // the key after the message only ended it
}

TEST_F(EditorTest, ARowThatCannotBeReadStaysBlankAndCannotBeEdited) {
  run(Keys{}.text(" ").ext(scan::kDown).ext(scan::kDown).f(2),
      FaultyStore::opener({.on_write = false, .record = 3, .after = 0, .number = 57}));
  EXPECT_EQ(text(13, 2, 79), std::string(79, ' '));
  EXPECT_EQ(text(14, 2, 3), "  3");
  EXPECT_EQ(tones().back(), ToneEvent({3000, 0.5}));  // not editable
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences()));
}

TEST_F(EditorTest, APointerBelowTheLastConferenceTouchesNothing) {
  run(Keys{}.times(2, scan::kPgDn).times(6, scan::kDown).f(2).f(4).ext(scan::kLeft).enter().alt('D').alt('P'));
  EXPECT_EQ(text(17, 20, 1), std::string(kPointer));  // Alt+D moved it to DES
  const ToneEvent kNotEditable{3000, 0.5}, kClick{1000, 0.2};
  EXPECT_EQ(tones(),
            (std::vector<ToneEvent>{kNotEditable, kNotEditable, kClick, kNotEditable, kNotEditable, kNotEditable}));
  EXPECT_EQ(text(21, 1, 80), std::string(80, ' '));
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences()));
}

}  // namespace
}  // namespace kesto::testing
