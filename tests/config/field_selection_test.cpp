// The field-selection step on its own: what each key does to the stored
// selection and the preview at the moment it is typed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "config/field_selection.h"
#include "shared/console/scripted_console.h"
#include "tests/config/kestoc_run.h"

namespace kesto::testing {
namespace {

TEST(FieldSelection, BackspaceDropsTheColumnAtOnce) {
  ScriptedConsole console;
  ConfigRecord config = ConfigRecord::defaults();
  console.push_keys("YUA\b");  // the input ends here, right after Backspace
  EXPECT_FALSE(ask_field_selection(console, config));
  EXPECT_EQ(config.FieldSelection.str(), "NUM" + std::string(24, ' '));
  EXPECT_EQ(console.row_text(10), "┌────┐" + std::string(74, ' '));
  EXPECT_EQ(console.row_text(11), "│Conf│" + std::string(74, ' '));
  EXPECT_EQ(console.row_text(13), "└────┘" + std::string(74, ' '));
}

TEST(FieldSelection, TheQuestionAndTheEchoUseTheirColours) {
  ScriptedConsole console;
  ConfigRecord config = ConfigRecord::defaults();
  console.push_keys("YUA");
  EXPECT_FALSE(ask_field_selection(console, config));
  EXPECT_EQ(console.text_at(9, 3, 29), "Enter (CAP) Letter-of-Field: ");
  EXPECT_EQ(console.cell(9, 3).fg, 5);
  EXPECT_EQ(console.text_at(9, 32, 3), "UA ");
  EXPECT_EQ(console.cell(9, 32).fg, 15);
  EXPECT_EQ(console.cell(9, 32).bg, 1);
  EXPECT_EQ(console.text_at(9, 43, 37), "Um nAme Desc Scr Blt dIr dOr Msg Net)");
  EXPECT_EQ(console.cell(9, 43).fg, 3);
}

TEST(FieldSelection, TheQuestionOffersNBlinking) {
  ScriptedConsole console;
  ConfigRecord config = ConfigRecord::defaults();
  EXPECT_FALSE(ask_field_selection(console, config));  // no key at all
  EXPECT_EQ(console.text_at(9, 3, 29), "EDIT FIELD SELECTIONS(Y/N): N");
  EXPECT_EQ(console.cell(9, 31).fg, 30);
  EXPECT_EQ(console.col(), 31);
}

TEST(FieldSelection, LettersBecomePackedCodes) {
  EXPECT_EQ(selection_from_letters("UADN"), "NUMNAMDESNET" + std::string(15, ' '));
  EXPECT_EQ(selection_from_letters("0D"), "DES" + std::string(24, ' '));
  EXPECT_EQ(selection_from_letters(""), std::string(27, ' '));
}

TEST(FieldSelection, AnEmptySelectionPreviewsBlankRows) {
  for (const auto& line : ColumnPreview(std::string(27, ' '))) EXPECT_EQ(line, std::string(80, ' '));
}

// A selection from a damaged file can make the description narrower than its
// title, or leave it out; the preview cuts the title and never fails.
TEST(FieldSelection, DamagedSelectionsStillPreview) {
  const auto crowded = ColumnPreview("NAMNAMNAMNAMNAMDES" + std::string(9, ' '));
  EXPECT_EQ(crowded[1].substr(crowded[1].size() - 10),
            "\xB3"
            "       C"
            "\xB3");
  const auto no_description = ColumnPreview("NUMNET" + std::string(21, ' '));
  EXPECT_EQ(no_description[1],
            "\xB3"
            "Conf"
            "\xB3"
            "Network "
            "\xB3");
}

// Only a selection of blanks previews blank rows; one that starts with an
// unknown code still closes its (empty) box.
TEST(FieldSelection, AnUnknownFirstCodeLeavesOnlyTheClosingCorners) {
  const auto lines = ColumnPreview("XYZDES" + std::string(21, ' '));
  EXPECT_EQ(lines[0], "\xBF");
  EXPECT_EQ(lines[1], "\xB3");
  EXPECT_EQ(lines[2], "\xB3");
  EXPECT_EQ(lines[3], "\xD9");
}

}  // namespace
}  // namespace kesto::testing
