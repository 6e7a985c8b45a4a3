// Each sound cue of the editor, from the keys that make it.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace kesto::testing {
namespace {

// The opener defaults to the real data file; a case replaces it only when the cue depends on the
// store failing.
struct CueCase {
  const char* name;
  Keys keys;
  std::vector<ToneEvent> tones;  // the bell is hertz 0
  editor::StoreOpener opener = editor::open_data_file;
};
void PrintTo(const CueCase& c, std::ostream* os) { *os << c.name; }

class EditorSounds : public EditorTest, public ::testing::WithParamInterface<CueCase> {};

// The whole list is compared, so an extra cue, a missing one or a wrong order fails as well.
TEST_P(EditorSounds, KeysGiveTheirCue) {
  run(GetParam().keys, GetParam().opener);
  EXPECT_EQ(tones(), GetParam().tones);
}

// The 25 conferences fill pages of ten: two PgDn reach conferences 20 to 24, and only the third
// sounds the end. Nine Down then lead to an empty row, where F1 has nothing to edit.
INSTANTIATE_TEST_SUITE_P(
    Cues, EditorSounds,
    ::testing::Values(
        CueCase{"KeyClickTwiceForAPlainKeyWithoutCommand", Keys{}.text("x"), {{1000, 0.2}, {1000, 0.2}}},
        CueCase{"KeyClickOnceForAnExtendedKeyWithoutCommand", Keys{}.ext(scan::kDelete), {{1000, 0.2}}},
        CueCase{"EndOfList", Keys{}.times(3, scan::kPgDn), {{2000, 0.3}}},
        CueCase{"Edge", Keys{}.ext(scan::kUp), {{2200, 0.35}}},
        CueCase{"DeadKey", Keys{}.ext(74).ext(76).ext(78), {{1500, 0.3}, {1500, 0.3}, {1500, 0.3}}},
        CueCase{"NotEditable", Keys{}.times(3, scan::kPgDn).times(9, scan::kDown).f(1), {{2000, 0.3}, {3000, 0.5}}},
        CueCase{"ModeKey", Keys{}.alt('M').text("q").esc(), {{1500, 0.2}, {1500, 0.2}}},
        CueCase{"Choice", Keys{}.f(10).text("q").esc(), {{1000, 0.15}}},
        CueCase{"BlackSkip", Keys{}.f(2), {{450, 0.1}}},
        CueCase{"BellOnAFailedWrite", Keys{}.f(2).text(" "), {{450, 0.1}, {0, 0}}, FaultyStore::opener({})}),
    CaseName{});

}  // namespace
}  // namespace kesto::testing
