// Paging through the list and moving the pointer.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace kesto::testing {
namespace {

// The conference number the list row shows, from the NUM cell.
class EditorNavigation : public EditorTest {
 protected:
  // The number stands right-aligned in columns 2 to 4, so conference 0 reads "  0" and conference
  // 10 reads " 10".
  std::string shown(int row) const { return text(row, 2, 3); }
  const std::vector<ToneEvent> kNone{};
};

const ToneEvent kEndOfList{2000, 0.3}, kEdge{2200, 0.35}, kClick{1000, 0.2}, kDead{1500, 0.3};

// A page is ten rows, 11 to 20, so PgDn starts pages at 0, 10 and 20. The last one holds 20 to 24
// in rows 11 to 15 and leaves the rest blank. A third PgDn finds no page at 30 and only sounds.
TEST_F(EditorNavigation, PageDownToTheEndKeepsTheLastPage) {
  run(Keys{}.ext(scan::kPgDn));
  EXPECT_EQ(shown(11), " 10");
  EXPECT_EQ(shown(20), " 19");
  run(Keys{}.times(2, scan::kPgDn));
  EXPECT_EQ(shown(11), " 20");
  EXPECT_EQ(shown(15), " 24");
  EXPECT_EQ(text(16, 1, 80), std::string(80, ' '));
  EXPECT_TRUE(tones().empty());
  run(Keys{}.times(3, scan::kPgDn).ext(scan::kDown));
  EXPECT_EQ(shown(11), " 20");
  EXPECT_EQ(tones(), std::vector<ToneEvent>{kEndOfList});
  EXPECT_EQ(text(12, 1, 1), std::string(kPointer));  // the page was not drawn again
}

TEST_F(EditorNavigation, PageUpStopsAtTheFirstPageAndHomeAndEnd) {
  run(Keys{}.times(2, scan::kPgDn).ext(scan::kPgUp));
  EXPECT_EQ(shown(11), " 10");
  run(Keys{}.ext(scan::kPgDn).times(2, scan::kPgUp));
  EXPECT_EQ(shown(11), "  0");
  run(Keys{}.ext(scan::kEnd));
  // End fills the whole page: 25 - 10 = 15 comes first, not the 20 that PgDn reaches.
  EXPECT_EQ(shown(11), " 15");
  EXPECT_EQ(shown(20), " 24");
  run(Keys{}.ext(scan::kEnd).ext(scan::kDown).ext(scan::kHome));
  EXPECT_EQ(shown(11), "  0");
  EXPECT_EQ(text(11, 1, 1), std::string(kPointer));
  EXPECT_EQ(text(12, 1, 1), std::string(kV));
}

// 4 - 10 would be below zero, so the page start is held at 0.
TEST_F(EditorNavigation, EndWithFewerThanTenConferencesStartsAtTheFirst) {
  auto list = fixture_conferences();
  list.resize(4);
  dir_.write("KESTO.DAT", data_bytes(list));
  run(Keys{}.ext(scan::kEnd));
  EXPECT_EQ(shown(11), "  0");
  EXPECT_EQ(shown(14), "  3");
  EXPECT_EQ(text(15, 1, 80), std::string(80, ' '));
  EXPECT_TRUE(tones().empty());
}

TEST_F(EditorNavigation, AnEmptyListStillHasThePointer) {
  dir_.write("KESTO.DAT", "");
  run(Keys{}.ext(scan::kPgDn).ext(scan::kEnd));
  EXPECT_EQ(text(11, 1, 80), std::string(kPointer) + std::string(79, ' '));
  // The single tone is PgDn's; End on an empty list is silent.
  EXPECT_EQ(tones(), std::vector<ToneEvent>{kEndOfList});
}

TEST_F(EditorNavigation, ArrowsStopAtTheTopAndBottomRowsAndWrapOverTheColumns) {
  run(Keys{}.ext(scan::kUp));
  EXPECT_EQ(tones(), std::vector<ToneEvent>{kEdge});
  run(Keys{}.times(9, scan::kDown));
  EXPECT_EQ(text(20, 1, 1), std::string(kPointer));
  // 23 is 7 with 16 added for blinking. The row the pointer left gets back the box line in its own
  // colour, 3 on 0.
  EXPECT_EQ(color(20, 1), Color(23, 0));
  EXPECT_EQ(text(19, 1, 1), std::string(kV));
  EXPECT_EQ(color(19, 1), Color(3, 0));
  EXPECT_TRUE(tones().empty());
  run(Keys{}.times(10, scan::kDown));
  EXPECT_EQ(tones(), std::vector<ToneEvent>{kEdge});
  run(Keys{}.ext(scan::kLeft));
  EXPECT_EQ(text(11, 70, 1), std::string(kPointer));
  EXPECT_EQ(color(11, 70), Color(23, 0));
  EXPECT_EQ(text(11, 1, 1), std::string(kV));
  run(Keys{}.ext(scan::kLeft).ext(scan::kRight));
  EXPECT_EQ(text(11, 1, 1), std::string(kPointer));
  EXPECT_EQ(text(11, 70, 1), std::string(kV));
  run(Keys{}.times(3, scan::kRight));
  EXPECT_EQ(text(11, 45, 1), std::string(kPointer));
}

// The letters carry the scan codes of the keys: 'P' is 80 (Down) and 'Q' is 81 (PgDn).
TEST_F(EditorNavigation, CapitalLettersActAsCursorKeysAfterTheClick) {
  run(Keys{}.text("PQ"));  // Down, PgDn
  EXPECT_EQ(shown(11), " 10");
  EXPECT_EQ(tones(), (std::vector<ToneEvent>{kClick, kClick}));
  run(Keys{}.text("J").ext(76).text("Nx"));
  // 'J' (74) and 'N' (78) click as plain keys and then sound dead, extended 76 only sounds dead,
  // and 'x' clicks twice, as a plain key and as an unassigned one.
  EXPECT_EQ(tones(), (std::vector<ToneEvent>{kClick, kDead, kDead, kClick, kDead, kClick, kClick}));
  run(Keys{}.ext(scan::kInsert).alt('Q'));  // unassigned extended: one click; Alt letters: nothing
  EXPECT_EQ(tones(), std::vector<ToneEvent>{kClick});
}

}  // namespace
}  // namespace kesto::testing
