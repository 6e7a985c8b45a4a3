// Colour codes, and network names from a KESTO.NET that ends in part of a
// record or holds more than 24 names.
#include <gtest/gtest.h>

#include "report/cnfn_writer.h"
#include "tests/report/report_harness.h"

namespace kesto::report::testing {
namespace {

// Checks how colour values and network names reach the menu. One test calls ColorCode directly;
// the others run the whole report on a Bbs and search the display file's bytes for exact cells.
// Colour codes are part of those cells, so a changed colour fails them too.
struct ColourCase {
  ColorValue value;
  const char* code;
};

TEST(ColorCodeTest, BackgroundDigitThenForegroundHexDigit) {
  // The value is foreground * 16 + background, but the code puts the background first: 161 is 10 *
  // 16 + 1, so @X1A. Background 15 comes out as 0, so 255 gives @X0F just as 240 does.
  for (ColourCase c :
       {ColourCase{240, "@X0F"}, {112, "@X07"}, {244, "@X4F"}, {161, "@X1A"}, {255, "@X0F"}, {119, "@X77"}})
    EXPECT_EQ(ColorCode(c.value), c.code) << c.value;
}

// One local conference and one of network `net`, in file order.
void two_conferences(Bbs& bbs, std::int16_t net) {
  bbs.config.SortOrder = 0;
  bbs.conferences = {conference("MAIN", 10, 0), conference("FAR", 7, net)};
}

const std::string kRowNetCell = "@X0F\xB3@X0F";  // separator, then the NET colour 255

TEST(NetworkNames, PartOfARecordAtTheEndOfTheFileNamesNoNetwork) {
  Bbs bbs;
  two_conferences(bbs, 3);
  bbs.net_names.reset();
  bbs.write_files();
  // Names take 8 bytes each, so these 20 bytes hold records 1 and 2 and half of a third. Network 3
  // therefore shows as "?".
  bbs.dir.write("KESTO.NET", std::string("FIDONET ") + "ILINK   " + "WILD");
  ASSERT_EQ(bbs.run({}, false), 0);
  const std::string file = bbs.display();
  EXPECT_NE(file.find(kRowNetCell + "   ?    @X0F\xB3@X07\r\n"), std::string::npos);
  EXPECT_EQ(file.find("WILD"), std::string::npos);
  EXPECT_NE(file.find("    ILINK        " + std::string("      0") + std::string(14, ' ') + "@X0F \xB3\r\n"),
            std::string::npos);
}

TEST(NetworkNames, NamesPastTheTwentyFourthAreShownAndCounted) {
  Bbs bbs;
  two_conferences(bbs, 30);
  std::vector<std::string> names(30, "");
  // Records count from 1, so index 29 names network 30.
  names[29] = "FAR NET";
  bbs.net_names = names;
  ASSERT_EQ(bbs.run(), 0);
  const std::string file = bbs.display();
  EXPECT_NE(file.find(kRowNetCell + "FAR NET @X0F\xB3@X07\r\n"), std::string::npos);
  const std::string in = "@X0F" + std::string(18, ' ') + "\xB3 @X0F";
  EXPECT_NE(file.find(in + "    FAR NET      " + "      7" + std::string(14, ' ') + "@X0F \xB3\r\n"),
            std::string::npos);
  EXPECT_NE(file.find(in + "  Total Active Messages             17@X0F \xB3\r\n"), std::string::npos);
}

// Record numbers past 32,767 must survive the order table.
TEST(ListingOrder, HoldsRecordNumbersPastSixteenBits) {
  Bbs bbs;
  bbs.config.LinesPerScreen = 0;
  bbs.config.CnfnTotals = 'N';
  bbs.config.FieldSelection.set("NUMNAM");
  bbs.conferences.assign(33000, conference("SAME"));
  // The last record has index 32999, the number its row shows, and AAA sorts ahead of every SAME.
  bbs.conferences.back().ConfName.set("AAA");
  ASSERT_EQ(bbs.run(), 0);
  const std::string file = bbs.display();
  const std::string headings_end = "\xD9@X07@X07\r\n";
  const std::size_t first_row = file.find(headings_end) + headings_end.size();
  const std::string row = "@X0F\xB3@X4F%32999@X0F\xB3@X1AAAA          @X0F\xB3@X07\r\n";
  EXPECT_EQ(file.substr(first_row, row.size()), row);
}

}  // namespace
}  // namespace kesto::report::testing
