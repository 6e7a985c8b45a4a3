// The column layout a FieldSelection gives, and the column titles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/menu_columns.h"
#include "tests/support/scripted_run.h"

namespace kesto {
namespace {

// One selection string with the layout it must give. The codes and positions run in parallel, and
// end_position is the column after the last one placed.
struct LayoutCase {
  const char* name;
  std::string selection;
  UnknownCode unknown;
  std::vector<std::string> codes;  // "???" for an unknown code kept
  std::vector<int> positions;
  int end_position;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ColumnLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ColumnLayoutTest, PlacesEachColumnAtItsSeparator) {
  const LayoutCase& c = GetParam();
  std::string selection = c.selection;
  // Pads the selection to nine codes of three characters. The padding matters, because a blank
  // code ends the list: in "NUM   NAM" the NAM is not reached.
  selection.resize(27, ' ');
  const ColumnLayout layout = layout_columns(selection, c.unknown);
  std::vector<std::string> codes;
  std::vector<int> positions;
  for (const PlacedColumn& column : layout.columns) {
    // A null kind marks an unknown code that the layout kept, so it has to be tested before the
    // name is read.
    codes.emplace_back(column.kind ? column.kind->name : "???");
    positions.push_back(column.position);
  }
  EXPECT_EQ(codes, c.codes);
  EXPECT_EQ(positions, c.positions);
  EXPECT_EQ(layout.end_position, c.end_position);
}

// NUM advances the position by 5, NAM by 14, NET by 9 and the other fixed columns by 5. DES takes
// what is left up to 79: with all nine chosen that is 78 - 53 = 25, so SCR follows at 45. Without
// DES the layout ends where the widths do, 1 + 5 + 14 + 9 = 29. A kept unknown code has no width,
// so it shares position 6 with the DES after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnLayoutTest,
    ::testing::Values(
        LayoutCase{"AllNine",
                   "NUMNAMDESSCRBLTDIRDORMSGNET",
                   UnknownCode::kSkip,
                   {"NUM", "NAM", "DES", "SCR", "BLT", "DIR", "DOR", "MSG", "NET"},
                   {1, 6, 20, 45, 50, 55, 60, 65, 70},
                   79},
        LayoutCase{"DescriptionAlone", "DES", UnknownCode::kSkip, {"DES"}, {1}, 79},
        LayoutCase{"BlankCodeEndsTheList", "NUM   NAM", UnknownCode::kSkip, {"NUM"}, {1}, 6},
        LayoutCase{"UnknownSkipped", "NUMXYZDES", UnknownCode::kSkip, {"NUM", "DES"}, {1, 6}, 79},
        LayoutCase{"UnknownKeptWithoutWidth",
                   "NUMXYZDES",
                   UnknownCode::kKeepWithoutWidth,
                   {"NUM", "???", "DES"},
                   {1, 6, 6},
                   79},
        LayoutCase{"UnknownStops", "NUMXYZDES", UnknownCode::kStop, {"NUM"}, {1}, 6},
        LayoutCase{"NoDescriptionColumn", "NUMNAMNET", UnknownCode::kSkip, {"NUM", "NAM", "NET"}, {1, 6, 20}, 29}),
    testing::CaseName());

TEST(ColumnTitles, EachProgramHasItsOwnSet) {
  const MenuColumn& des = menu_column(ColumnCode::kDes);
  auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  // The file's titles take DescWidth - 19 blanks after 18 characters, the
  // preview's DescWidth - 24 after 24, the editor's blanks up to the width.
  EXPECT_THAT(column_titles(des, 24, TitleSet::kMenuFile),
              ::testing::ElementsAre("       Conference " + blanks(6), "       Description" + blanks(6)));
  EXPECT_THAT(column_titles(des, 25, TitleSet::kSettingsPreview),
              ::testing::ElementsAre("       Conference       " + blanks(1), "       Description      " + blanks(1)));
  // Both editor titles must reach 24 characters: 18 + 6 for the first, 19 + 5 for the second,
  // whose word is one letter longer.
  EXPECT_THAT(column_titles(des, 24, TitleSet::kEditor),
              ::testing::ElementsAre("        Conference" + blanks(6), "        Description" + blanks(5)));
  // These titles already fill the four characters, so no blanks are added and the sets differ just
  // in capitals.
  const MenuColumn& blt = menu_column(ColumnCode::kBlt);
  EXPECT_THAT(column_titles(blt, 4, TitleSet::kMenuFile), ::testing::ElementsAre("# of", "BLTs"));
  EXPECT_THAT(column_titles(blt, 4, TitleSet::kEditor), ::testing::ElementsAre("# of", "Blts"));
}

TEST(ColumnTable, KeysCodesAndColourFieldsMatch) {
  // DES, DIR and DOR share a first letter, so the selection key is a separate table entry and not
  // derived from the code.
  EXPECT_EQ(column_for_key('I')->name, "DIR");
  EXPECT_EQ(column_named("MSG")->selection_key, 'M');
  EXPECT_EQ(column_for_key('X'), nullptr);
  ConfRecord record;
  // The table holds pointers to members. Distinct values in the fields show that an entry points
  // at its own field and not at a neighbour's.
  record.DorColor = 99;
  record.DorCount = 7;
  ConfigRecord config;
  config.NetTitleColor = 42;
  EXPECT_EQ(record.*menu_column(ColumnCode::kDor).data_color, 99);
  EXPECT_EQ(record.*menu_column(ColumnCode::kDor).count, 7);
  EXPECT_EQ(config.*menu_column(ColumnCode::kNet).title_color, 42);
}

}  // namespace
}  // namespace kesto
