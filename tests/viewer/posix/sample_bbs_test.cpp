// The sample BBS's menu, written by the real kestou and kestor, through the
// viewer: the screen model, the ANSI file and the web page against the menu
// built by hand.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "shared/console/cp437.h"
#include "tests/viewer/display_text.h"
#include "tests/viewer/sample_menu_expected.h"
#include "viewer/ansi_export.h"
#include "viewer/html_export.h"

namespace kesto::viewer::testing {
namespace {

class SampleMenu : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = new std::string(sample_display()); }
  static void TearDownTestSuite() { delete display_; }

  static std::vector<std::string> expected_texts() {
    std::vector<std::string> out;
    for (const ExpectedLine& line : expected_sample_menu()) out.push_back(line.text);
    return out;
  }

  static std::string* display_;
};

std::string* SampleMenu::display_ = nullptr;

TEST_F(SampleMenu, ScreenModelIsTheMenuBuiltByHand) {
  ScreenLines lines = interpret(*display_, kMacros);
  const std::vector<ExpectedLine> expected = expected_sample_menu();
  ASSERT_EQ(texts(lines), expected_texts());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (const Cell& cell : lines.cells(i)) {
      EXPECT_EQ(cell.bg, 0) << "line " << i;
      EXPECT_LT(cell.fg, 16) << "line " << i;
    }
    EXPECT_EQ(kesto::testing::foregrounds(lines.cells(i)), expected[i].colours)
        << "line " << i << ": " << expected[i].text;
    const bool cleared = i == kSampleClears[0] || i == kSampleClears[1];
    EXPECT_EQ(lines.after_clear(i), cleared) << "line " << i;
  }
  EXPECT_EQ(lines.prompts(), (std::vector<MorePrompt>{{kSamplePromptLine, 0, false}}));
}

TEST_F(SampleMenu, AnsiFileIsTheMenuInSgrColours) {
  const std::string ansi = rendered<AnsiExport>(*display_);
  // Bright white as bold white on black, the rows' grey as the reset colour,
  // the message line's yellow as bold brown.
  EXPECT_EQ(ansi.rfind("\x1b[0m\x1b[2J\x1b[1;1H\x1b[0;1;37;40m\xDA\xC4\xC4", 0), 0u);
  EXPECT_NE(ansi.find("\x1b[0;1;37;40m\xB3\x1b[0m  4 \x1b[0;1;37;40m\xB3\x1b[0m"
                      "Adventure Gam"),
            std::string::npos);
  EXPECT_NE(ansi.find("\r\n\x1b[0;1;33;40m Join a conference with J and its number.\x1b[0m\r\n\x1b[0m"),
            std::string::npos);
  EXPECT_EQ(ansi.substr(ansi.size() - 6), "\r\n\x1b[0m");
  // Without its sequences: the menu's characters, line by line.
  const std::string bare = std::regex_replace(ansi, std::regex("\x1b\\[[0-9;]*[mHJ]"), "");
  std::vector<std::string> shown;
  for (std::size_t at = 0, end; (end = bare.find("\r\n", at)) != std::string::npos; at = end + 2)
    shown.push_back(cp437_to_utf8(bare.substr(at, end - at)));
  EXPECT_EQ(shown, expected_texts());
  // The screen is cleared where the display clears it, and nowhere else.
  const std::size_t first = ansi.find("\x1b[2J");
  const std::size_t second = ansi.find("\x1b[2J", first + 1);
  EXPECT_EQ(ansi.find("\x1b[2J", second + 1), std::string::npos);
  EXPECT_NE(ansi.find("\r\n\x1b[2J\x1b[1;1H\r\n\x1b[0;1;37;40m " + std::string(29, ' ') + "The Kesto"),
            std::string::npos);
}

TEST_F(SampleMenu, WebPageIsTheMenuInVgaColours) {
  const std::string page = rendered<HtmlExport>(*display_, "CNFN");
  const std::string body = page.substr(page.find("<pre>\n") + 6);
  EXPECT_EQ(body.rfind("<c-0f>┌─", 0), 0u);
  EXPECT_NE(body.find("\n<c-0f>│</c-0f>  4 <c-0f>│</c-0f>Adventure Gam<c-0f>│</c-0f>" + std::string(24, '?') +
                      "<c-0f>│</c-0f>    <c-0f>│</c-0f>    <c-0f>│</c-0f>  2 <c-0f>│</c-0f>  3 <c-0f>│</c-0f>"
                      "4321<c-0f>│</c-0f> Local  <c-0f>│</c-0f>\n"),
            std::string::npos);
  EXPECT_NE(body.find("\n<c-0e> Join a conference with J and its number.</c-0e>\n</pre>"), std::string::npos);
  // Without its elements: the menu's characters, line by line, no prompt.
  std::string bare = std::regex_replace(body.substr(0, body.find("</pre>")), std::regex("</?c-[0-9a-f]{2}>"), "");
  bare = std::regex_replace(bare, std::regex("&amp;"), "&");
  std::vector<std::string> shown;
  for (std::size_t at = 0, end; (end = bare.find('\n', at)) != std::string::npos; at = end + 1)
    shown.push_back(bare.substr(at, end - at));
  EXPECT_EQ(shown, expected_texts());
}

}  // namespace
}  // namespace kesto::viewer::testing
