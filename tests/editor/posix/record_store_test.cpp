// KESTO.DAT changed under the editor by other programs: replaced by renaming
// a new file over it, cut short in place, or a field of a record written
// while the sysop types. The editor writes only to the file the name points
// to, never past its end, and changes only the field the sysop typed.
#include <gtest/gtest.h>

#include "editor/record_store.h"
#include "shared/files/file_ops.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/in_place.h"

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
  EXPECT_EQ(text(22, 1, 80), padded("Conference 24 is no longer in KESTO.DAT: NOT Saved  Press any Key", 80));
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences()).substr(0, 10 * 126));
}

}  // namespace
}  // namespace kesto::testing

namespace kesto::testing {
namespace {

std::filesystem::path data_file() { return std::filesystem::current_path() / "KESTO.DAT"; }

// KESTO.DAT cut short in place, keeping its inode, while the page still
// shows conferences that are gone: F2 there writes nothing past the new end.
TEST_F(EditorTest, F2OnAConferenceCutFromTheFileInPlaceIsRefused) {
  const std::uint64_t inode = inode_of(data_file());
  // While the network number error is shown, the file is cut to ten
  // records; the sysop gives up the number and presses F2 on conference 24.
  auto cut_meanwhile = [](ScriptedConsole& c) {
    c.on_wait([&c](double) {
      cut_in_place(data_file(), 10 * 126);
      c.push_keys("\x1b");
      c.push_extended(scan::function_key(2));
    });
  };
  run(Keys{}.ext(scan::kEnd).times(9, scan::kDown).ext(scan::kLeft).enter().text("99"), editor::open_data_file,
      cut_meanwhile);
  EXPECT_EQ(text(22, 1, 80), padded("Conference 24 is no longer in KESTO.DAT: NOT Saved  Press any Key", 80));
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences()).substr(0, 10 * 126));
  EXPECT_EQ(inode_of(data_file()), inode);
}

// The file cut to three records in place while a paint runs over all 25:
// the paint stops at the first conference gone, and says so.
TEST_F(EditorTest, PaintStopsAtTheEndOfAFileCutInPlaceMeanwhile) {
  auto cut_at_the_fourth = [](std::uint32_t record_number) {
    if (record_number == 4) cut_in_place(data_file(), 3 * 126);
  };
  // F2 makes conference 0's number 1 on 0 (16), then that is painted.
  run(Keys{}.f(2).alt('P').text("0\r24\r"), MeddledStore::opener(cut_at_the_fourth));
  EXPECT_EQ(text(22, 1, 80), padded("Conference 3 is no longer in KESTO.DAT: NOT Saved  Press any Key", 80));
  auto expected = fixture_conferences();
  expected.resize(3);
  for (auto& c : expected) c.colors[0] = 16;
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(expected));
}

// A field the sysop types is set into the record as the file holds it once
// the typing ends: what another program changed meanwhile stays.
struct TypedCase {
  const char* name;
  Keys keys;
  std::size_t offset;             // of the field another program changes in record 1
  std::string bytes;              // what it writes there
  void (*expect)(Golden&);  // record 1 afterwards
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedWhileChanged : public EditorTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedWhileChanged, KeepsTheOtherProgramsChange) {
  const TypedCase& c = GetParam();
  run(c.keys, MeddledStore::opener([&c](std::uint32_t) { write_in_place(data_file(), c.offset, c.bytes); }));
  auto expected = fixture_conferences();
  c.expect(expected[0]);
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TypedWhileChanged,
    ::testing::Values(TypedCase{"Description", Keys{}.alt('D').text("New words\r"), 100, std::string("\x07\x00", 2),
                                [](Golden& r) {
                                  r.desc = "New words";
                                  r.net = 7;
                                }},
                      TypedCase{"NetworkNumber", Keys{}.ext(scan::kLeft).enter().text("5\r"), 13,
                                padded("Written by another program", 77),
                                [](Golden& r) {
                                  r.desc = "Written by another program";
                                  r.net = 5;
                                }}),
    CaseName{});

}  // namespace
}  // namespace kesto::testing
