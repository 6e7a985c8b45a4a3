// Shows a written display file the way the BBS does (colour codes and macros
// take no room, the date 8 characters, the time 5) and checks that the menu
// is 79 characters wide on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/report/report_harness.h"

namespace kesto::report::testing {
namespace {

// Measures the menu as a caller sees it, not as it is stored. The test runs the report once per
// Setting, cuts the display file into lines with lines_of and passes each through render, which
// drops colour codes and puts sample text in place of macros. What is left must be 79 characters
// wide and end in colour 0x07. Each line is rendered on its own, so a colour left over from the
// line before is not noticed.
struct ScreenLine {
  std::string text;       // what the caller sees
  int last_color = 0x07;  // background * 16 + foreground at the end
};

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

ScreenLine render(const std::string& line) {
  ScreenLine out;
  for (std::size_t i = 0; i < line.size();) {
    // Only @X with two upper-case hex digits is a colour code; anything else falls through and
    // counts as visible text. @X4F sets 4 * 16 + 15 = 79, with the background in the high digit,
    // the reverse of a ColorValue.
    if (line.compare(i, 2, "@X") == 0 && i + 3 < line.size() && is_hex(line[i + 2]) && is_hex(line[i + 3])) {
      out.last_color = std::stoi(line.substr(i + 2, 2), nullptr, 16);
      i += 4;
      continue;
    }
    bool macro = false;
    for (auto [name, shown] : {std::pair{"@CLS@", ""},
                               {"@MORE@", ""},
                               {"@POFF@", ""},
                               {"@PON@", ""},
                               {"@SYSDATE@", "03/07/24"},
                               {"@SYSTIME@", "14:05"}}) {
      std::string_view n(name);
      if (line.compare(i, n.size(), n) == 0) {
        out.text += shown;
        i += n.size();
        macro = true;
        break;
      }
    }
    if (!macro) out.text += line[i++];
  }
  return out;
}

std::vector<std::string> lines_of(const std::string& file) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // Text after the last CR LF is dropped, so an unfinished last line is not measured.
  for (std::size_t end; (end = file.find("\r\n", at)) != std::string::npos; at = end + 2)
    out.push_back(file.substr(at, end - at));
  return out;
}

struct Setting {
  const char* name;
  // Runs after the conferences are added and before the files are written, so it can change
  // either.
  std::function<void(Bbs&)> setup;
  std::vector<std::string> args = {};
  std::string output = "CNFN";
};

const Setting kSettings[] = {
    {"Default", [](Bbs&) {}},
    {"SecurityLevel", [](Bbs&) {}, {"20"}, "CNFN20"},
    {"NegativeLevel", [](Bbs&) {}, {"-5"}},
    {"BoxesOff", [](Bbs& b) { b.config.MenuBox = b.config.TitleBox = b.config.DataBox = 'N'; }},
    {"ZeroSuppressOff", [](Bbs& b) { b.config.ZeroSuppress = 'N'; }},
    {"DescriptionAlone", [](Bbs& b) { b.config.FieldSelection.set("DES"); }},
    {"ThreeColumns", [](Bbs& b) { b.config.FieldSelection.set("NAMDESNET"); }},
    {"ShortPages", [](Bbs& b) { b.config.LinesPerScreen = 7; }},
};

class RenderTest : public ::testing::TestWithParam<Setting> {};

TEST_P(RenderTest, HeaderHeadingsAndRowsAre79Wide) {
  Bbs bbs;
  for (int i = 0; i < 30; ++i) {
    // Every third conference has no messages and network -1; the others reach 29 * 31 = 899
    // messages. With directory counts of 0 and 999, both blanked and wide numbers are measured.
    ConfRecord r = conference("Conf " + std::to_string(i), static_cast<std::int16_t>(i * 7 % 3 ? i * 31 : 0),
                              static_cast<std::int16_t>(i % 3 - 1));
    r.DirCount = static_cast<std::int16_t>(i % 2 ? 0 : 999);
    bbs.conferences.push_back(r);
  }
  GetParam().setup(bbs);
  ASSERT_EQ(bbs.run(GetParam().args), 0);

  std::vector<std::string> lines = lines_of(bbs.display(GetParam().output));
  int header = 0, menu_lines = 0;
  for (const std::string& line : lines) {
    if (line == " ") break;  // the summary page starts here
    ScreenLine shown = render(line);
    ++menu_lines;
    EXPECT_EQ(shown.text.size(), 79u) << "line " << menu_lines << ": " << shown.text;
    EXPECT_EQ(shown.last_color, 0x07) << "line " << menu_lines;
    // A line holding both macros would count once, so the total of 2 asks for two separate lines.
    if (line.find("@SYSDATE@") != std::string::npos || line.find("@SYSTIME@") != std::string::npos) ++header;
  }
  EXPECT_EQ(header, 2);
  // Without this, a menu that reached the " " line too early would pass with hardly a width
  // checked.
  EXPECT_GT(menu_lines, 40);  // 6 header lines, headings and 30 rows
}

INSTANTIATE_TEST_SUITE_P(Settings, RenderTest, ::testing::ValuesIn(kSettings),
                         [](const ::testing::TestParamInfo<Setting>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kesto::report::testing
