// Keys that come while the terminal window is too small to show the screen:
// the sysop sees only the size notice, so none of them may act on a record.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace kesto::testing {
namespace {

const ToneEvent kRefusal1{2000, 0.75}, kRefusal2{600, 0.5};

std::vector<ToneEvent> refusals(int n) {
  std::vector<ToneEvent> tones;
  for (int i = 0; i < n; ++i) tones.insert(tones.end(), {kRefusal1, kRefusal2});
  return tones;
}

TEST_F(EditorTest, KeysWhileTheWindowIsTooSmallAreRefusedAndChangeNothing) {
  const int status = run(Keys{}
                             .window(79, 25)
                             .f(2)
                             .f(4)
                             .window(80, 24)
                             .ext(scan::kDown)
                             .alt('P')
                             .alt('X')  // not even Alt+X: the sysop cannot see what is left
                             .window(80, 25)
                             .alt('X'));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences()));
  EXPECT_EQ(tones(), refusals(5));
  EXPECT_EQ(dir_.read("KESTO.CFG"), fixture_config());
}

TEST_F(EditorTest, ADescriptionTypedPartlyInASmallWindowKeepsOnlyWhatWasSeen) {
  run(Keys{}.alt('D').text("AB").window(60, 20).text("CD").enter().window(100, 40).text("E").enter());
  Golden first = fixture_conferences()[0];
  first.desc = "ABE";
  EXPECT_EQ(record(1), golden(first));
  EXPECT_EQ(tones(), refusals(3));
}

TEST_F(EditorTest, AWindowLargerThanTheScreenTakesKeys) {
  run(Keys{}.window(132, 50).f(4));
  Golden first = fixture_conferences()[0];
  first.colors[0] = 241;  // 15 on 0 to 15 on 1
  EXPECT_EQ(record(1), golden(first));
}

}  // namespace
}  // namespace kesto::testing
