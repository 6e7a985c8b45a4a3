// Whole display files against golden files, over a table of settings.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "tests/report/report_harness.h"
#include "tests/support/scripted_run.h"

namespace kesto::report::testing {
namespace {

// Names in alphabetical order, so that name order is file order; counts with
// zeros among them, and networks 0, 1, 2 and -1 in turn.
std::vector<ConfRecord> standard(int count) {
  std::vector<ConfRecord> out;
  const std::int16_t nets[] = {0, 1, 2, -1};
  for (int i = 0; i < count; ++i) {
    // The leading zero keeps CONF 09 ahead of CONF 10; two digits are enough up to 99 records.
    std::string name = "CONF " + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
    ConfRecord r = conference(name, static_cast<std::int16_t>(i % 3 == 0 ? 0 : 10 * i), nets[i % 4]);
    // Clearing this count on every second record puts zeros in places where the other counts have
    // none, so the columns differ within a row.
    if (i % 2 == 0) r.ScrCount = 0;
    r.SecLevel = static_cast<std::int16_t>(i);
    out.push_back(r);
  }
  return out;
}

// Makes a failed comparison readable: line feeds stay, and other bytes outside printable ASCII
// become hex, 0xDA for instance \xDA. Carriage returns are left out on both sides, so line ends
// compare by their line feed.
std::string visible(const std::string& bytes) {
  std::string out;
  for (unsigned char ch : bytes) {
    if (ch == '\r') continue;
    if (ch == '\n' || (ch >= 32 && ch < 127)) {
      out += static_cast<char>(ch);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", ch);
      out += buf;
    }
  }
  return out;
}

// The name also selects the golden file, and output is the display file to read back. The setup
// runs on a board that already has five standard conferences, so it can adjust or replace them.
struct Case {
  const char* name;
  std::function<void(Bbs&)> setup;
  std::vector<std::string> args = {};
  std::string output = "CNFN";
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<ConfRecord> named(const std::vector<std::string>& names) {
  std::vector<ConfRecord> out;
  for (const auto& n : names) out.push_back(conference(n, 5));
  return out;
}

const Case kCases[] = {
    {"DefaultConfiguration", [](Bbs& b) { b.conferences = standard(40); }},
    {"NoPaging",
     [](Bbs& b) {
       b.config.LinesPerScreen = 0;
       b.conferences = standard(30);
     }},
    {"PageOfFive", [](Bbs& b) { b.config.LinesPerScreen = 5; }},
    {"PageOfTen",
     [](Bbs& b) {
       // Header and headings fill all ten lines, so the break comes before the first row; each
       // later page has room for six, which splits 14 rows into 6, 6 and 2.
       b.config.LinesPerScreen = 10;
       b.conferences = standard(14);
     }},
    {"MenuBoxOff", [](Bbs& b) { b.config.MenuBox = 'N'; }},
    {"TitleBoxOff", [](Bbs& b) { b.config.TitleBox = 'N'; }},
    {"DataBoxOff", [](Bbs& b) { b.config.DataBox = 'N'; }},
    {"ZeroSuppressOff", [](Bbs& b) { b.config.ZeroSuppress = 'N'; }},
    {"ClearScreenOff",
     [](Bbs& b) {
       b.config.ClearScreen = 'N';
       b.conferences = standard(20);
     }},
    {"TotalsOff", [](Bbs& b) { b.config.CnfnTotals = 'N'; }},
    {"WithoutDescription", [](Bbs& b) { b.config.FieldSelection.set("NUMNAMSCRBLTDIRDORMSGNET"); }},
    {"DescriptionAlone", [](Bbs& b) { b.config.FieldSelection.set("DES"); }},
    {"ColumnsReordered", [](Bbs& b) { b.config.FieldSelection.set("NETMSGDESNAMNUM"); }},
    {"MorningTime", [](Bbs& b) { b.epoch = "1709802300"; }},
    {"ConferenceNumberOver999",
     [](Bbs& b) {
       b.config.SortOrder = 0;
       // The thousand nameless records push the three named ones past number 999.
       b.conferences.assign(1000, conference(""));
       for (auto name : {"ONE", "TWO", "THREE"}) b.conferences.push_back(conference(name, 3));
     }},
    {"CountOver999",
     [](Bbs& b) {
       // One more than three places can hold, and below it one digit more than four can; -7 still
       // fits with its sign.
       b.conferences[1].BltCount = 1000;
       b.conferences[1].MsgCount = 12345;
       b.conferences[2].DorCount = -7;
     }},
    {"BlankNamesTakeNoLine",
     [](Bbs& b) {
       // Twelve lines leave two rows on the first page, A and B. If the blank record between them
       // took a line, the page would break before B.
       b.config.LinesPerScreen = 12;
       b.config.SortOrder = 0;
       b.conferences = named({"A", "", "B", "", "C", "D", "", "E"});
     }},
    {"KesMarkerInAnyCase",
     [](Bbs& b) {
       b.conferences[0].ConfDesc.set("-kes hidden");
       b.conferences[2].ConfDesc.set("-KeS hidden too");
       // The blank after the dash sets this one apart from the two marked descriptions.
       b.conferences[3].ConfDesc.set("- KES shown");
     }},
    {"SecurityLevel20",
     [](Bbs& b) {
       // One level exactly at the limit and the next just above it.
       b.conferences[1].SecLevel = 20;
       b.conferences[2].SecLevel = 21;
     },
     {"20"},
     "CNFN20"},
    {"SecurityLevelFromTheMenu", [](Bbs& b) { b.conferences[2].SecLevel = 21; }, {" 20"}, "CNFN20"},
    {"SecurityLevelNegative", [](Bbs& b) { b.conferences[2].SecLevel = 21; }, {"-5"}},
    {"FileOrder",
     [](Bbs& b) {
       b.config.SortOrder = 0;
       b.conferences = named({"Zulu", "alpha", "Mike"});
     }},
    {"NameOrderKeepsTheSortsWayWithEqualNames",
     [](Bbs& b) {
       // Case is ignored, so beta and Beta are equal, as are ALPHA and alpha. With six entries the
       // gap-3 pass swaps the first and fourth, which leaves both pairs in reverse file order. The
       // 0x81 name is split into two literals because b and e are hex digits and would join the
       // escape.
       b.conferences = named({"beta", "ALPHA", "Beta", "alpha",
                              "\x81"
                              "ber",
                              "Zed"});
     }},
    {"NetworkOrder",
     [](Bbs& b) {
       b.config.SortOrder = 2;
       b.conferences = named({"B", "A", "C", "A", "a"});
       // The sort key for -1 is 99, so C comes after networks 0 and 1; the two A's of network 0
       // differ only in case.
       const std::int16_t nets[] = {1, 0, -1, 1, 0};
       for (int i = 0; i < 5; ++i) b.conferences[static_cast<std::size_t>(i)].NetId = nets[i];
     }},
    {"SummaryByNetwork",
     [](Bbs& b) {
       b.net_names = std::vector<std::string>{" FidoNet", "", "WildNet", "  Ilink "};
       b.conferences.clear();
       const std::int16_t nets[] = {0, 1, 2, 3, 4, 9, -1, -2};
       // Eight network numbers in turn give each one five conferences, and 5 times 32000 is
       // 160,000: beyond 16 bits, and with its comma exactly seven places.
       for (int i = 0; i < 40; ++i)
         b.conferences.push_back(conference("C" + std::to_string(100 + i), 32000, nets[i % 8]));
     }},
    {"NoNetworkFile",
     [](Bbs& b) {
       // No network file at all, as opposed to one with blank names; number 3 then has no name to
       // show.
       b.net_names.reset();
       b.conferences[0].NetId = 3;
     }},
    {"MessageFiles",
     [](Bbs& b) {
       // The two names differ in case, and the first text has no line end after its last line.
       b.dir.write("$KESTO1.MSG", "@X0EWelcome\r\nline two\nlast");
       b.dir.write("$kesto2.msg", "Bye\r\n");
     }},
};

class DisplayFileTest : public ::testing::TestWithParam<Case> {};

// Each golden file was put together from the display file's tables (header
// lines, headings, rows, page breaks, summary) and reviewed line by line.
TEST_P(DisplayFileTest, IsExactlyTheGoldenFile) {
  const Case& c = GetParam();
  Bbs bbs;
  // The standard records go in before the setup, which may overwrite them.
  bbs.conferences = standard(5);
  c.setup(bbs);
  ASSERT_EQ(bbs.run(c.args), 0);
  std::ifstream golden(std::string(KESTO_SOURCE_DIR) + "/tests/data/report/cnfn/" + c.name + ".CNFN", std::ios::binary);
  ASSERT_TRUE(golden) << "no golden file for " << c.name;
  const std::string expected{std::istreambuf_iterator<char>(golden), {}};
  EXPECT_EQ(visible(bbs.display(c.output)), visible(expected));
}

INSTANTIATE_TEST_SUITE_P(Settings, DisplayFileTest, ::testing::ValuesIn(kCases), kesto::testing::CaseName());

// The default configuration, in plain bytes: the start of the file, the
// 24-character description and the rows per page.
TEST(DefaultDisplayFile, StartsWithTheBoxAndPagesThirteenThenNineteenRows) {
  Bbs bbs;
  bbs.conferences = standard(40);
  ASSERT_EQ(bbs.run(), 0);
  const std::string file = bbs.display();
  EXPECT_EQ(file.substr(0, 19 + 79 + 6), "@X07@CLS@@POFF@@X0F\xDA" + std::string(77, '\xC4') + "\xBF@X07\r\n");

  std::vector<int> rows_per_page;
  int rows = 0;
  std::size_t at = 0;
  while (true) {
    std::size_t end = file.find("\r\n", at);
    if (end == std::string::npos) break;
    std::string line = file.substr(at, end - at);
    // The prompt is written directly in front of the next page's first line, so a line starting
    // with it closes the page before.
    if (line.rfind("@MORE@", 0) == 0) {
      rows_per_page.push_back(rows);
      rows = 0;
    }
    if (line.find("@X4F") != std::string::npos) ++rows;  // the NUM colour of every row
    at = end + 2;
  }
  rows_per_page.push_back(rows);
  // 13 + 19 + 8 makes the 40 rows; the summary's own prompt closes the page of 8, and no row
  // follows it.
  EXPECT_EQ(rows_per_page, (std::vector<int>{13, 19, 8, 0}));  // the last page is the summary
  EXPECT_NE(file.find("@X07Description of CONF 01  @X0F\xB3"), std::string::npos)
      << "24 characters of description, then the separator";
}

}  // namespace
}  // namespace kesto::report::testing
