// The ANSI file, the web page and the plain text, byte for byte on small
// displays.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/scripted_run.h"
#include "tests/viewer/display_text.h"
#include "viewer/ansi_export.h"
#include "viewer/html_export.h"
#include "viewer/rendered_output.h"

namespace kesto::viewer::testing {
namespace {

std::string ansi(std::string_view file) { return rendered<AnsiExport>(file); }

// The page's text between <pre> and </pre>.
std::string html_body(std::string_view file) {
  // The second argument becomes the page's title; it lies outside the part returned.
  std::string page = rendered<HtmlExport>(file, "CNFN");
  auto start = page.find("<pre>\n");
  auto end = page.find("</pre>");
  // The message comes back as the body, so the comparison fails and shows the page instead of
  // substr throwing.
  if (start == std::string::npos || end == std::string::npos) return "no <pre> in " + page;
  // "<pre>\n" is six characters, so the body starts after its line end.
  return page.substr(start + 6, end - start - 6);
}

// One display file with what both exports must make of it, so that a case added here tests the two
// together.
struct ExportCase {
  const char* name;
  std::string file;
  std::string ansi;
  std::string html;
  friend void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }
};

// PC and ANSI numbers swap red with blue and brown with cyan: 46 is PC foreground 6 on 4, written
// 33 and 41. A colour sequence opens with 0, so bold or blink from the run before does not carry
// over. Colour 07 is a bare reset in the ANSI file and has no tag on the page. A last line without
// a line end gets one in both.
const ExportCase kCases[] = {
    {"PlainText", "Hi\r\n", "\x1b[0mHi\r\n\x1b[0m", "Hi\n"},
    {"BrightAsBoldOnTheAnsiBackground", "@X1FHi", "\x1b[0m\x1b[0;1;37;44mHi\x1b[0m\r\n\x1b[0m", "<c-1f>Hi</c-1f>\n"},
    {"PcColoursToAnsiNumbers", "@X46a@X53b", "\x1b[0m\x1b[0;33;41ma\x1b[0;36;45mb\x1b[0m\r\n\x1b[0m",
     "<c-46>a</c-46><c-53>b</c-53>\n"},
    {"BlinkAsFive", "@X8Ca", "\x1b[0m\x1b[0;1;5;31;40ma\x1b[0m\r\n\x1b[0m", "<c-8c>a</c-8c>\n"},
    {"RunsOfOneColourTogether", "@X0Fab@X0Fc@X07d", "\x1b[0m\x1b[0;1;37;40mabc\x1b[0md\r\n\x1b[0m",
     "<c-0f>abc</c-0f>d\n"},
    {"Cp437AsBytesAndAsUnicode", "\xDA\xC4\xBF", "\x1b[0m\xDA\xC4\xBF\r\n\x1b[0m", "┌─┐\n"},
    {"MarkupEscaped", "<a&b>\"", "\x1b[0m<a&b>\"\r\n\x1b[0m", "&lt;a&amp;b&gt;&quot;\n"},
    // Bytes a terminal would act on are blanks in the ANSI file, glyphs on the page.
    {"ControlBytesNeverActOnTheTerminal", std::string("a\x1b[2J\x07\x08\x7F\x0C", 9), "\x1b[0ma [2J    \r\n\x1b[0m",
     "a←[2J•◘⌂♀\n"},
    {"ClearScreenAndHome", "a\r\n@CLS@b", "\x1b[0ma\r\n\x1b[2J\x1b[1;1Hb\r\n\x1b[0m", "a\nb\n"},
    {"PromptsDropped", "a\r\n@MORE@b", "\x1b[0ma\r\nb\r\n\x1b[0m", "a\nb\n"},
    {"EmptyLines", "\r\n\r\n", "\x1b[0m\r\n\r\n\x1b[0m", "\n\n"},
};

class ExportTest : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportTest, Ansi) { EXPECT_EQ(ansi(GetParam().file), GetParam().ansi); }
TEST_P(ExportTest, Html) { EXPECT_EQ(html_body(GetParam().file), GetParam().html); }

INSTANTIATE_TEST_SUITE_P(Displays, ExportTest, ::testing::ValuesIn(kCases), kesto::testing::CaseName());

// The title holds < and > to show that it is escaped like the text.
TEST(HtmlPage, SelfContainedWithTheVgaPaletteAndStillBlinkForReducedMotion) {
  std::string page = rendered<HtmlExport>("x", "C<N>FN");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("<title>C&lt;N&gt;FN</title>"), std::string::npos);
  // These are the ways a page pulls in other files; none may appear, so it can be opened alone.
  for (auto outside : {"src=", "href=", "url(", "@import", "@font-face"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  EXPECT_NE(page.find("width:80ch"), std::string::npos);
  // Brown is the PC's, not the ANSI dark yellow; bright white and blue.
  EXPECT_NE(page.find("c-f6{color:#aa5500}"), std::string::npos);
  // As second digit f is bright white text. As first digit it is background 7 with blink, hence
  // the grey background and the animation for the same class.
  EXPECT_NE(page.find("c-ff{color:#ffffff}"), std::string::npos);
  EXPECT_NE(page.find("c-ff{background:#aaaaaa}"), std::string::npos);
  EXPECT_NE(page.find("c-ff{animation:blink"), std::string::npos);
  EXPECT_NE(page.find("@media (prefers-reduced-motion:reduce){*{animation:none!important}}"), std::string::npos);
  // The closing tags and the line end are 21 characters, so this checks that nothing follows them.
  EXPECT_EQ(page.substr(page.size() - 21), "</pre></body></html>\n");
}

TEST(PlainText, CharactersWithoutColoursOrTrailingBlanks) {
  // The length is passed because the text holds a NUL byte, where a plain C string would end. That
  // byte is dropped with the trailing blanks.
  std::string written = rendered<PlainText>(std::string_view("@X1FDate: @SYSDATE@   \r\n@MORE@\xB3 x \x00\r\n", 36));
  EXPECT_EQ(written, "Date: 12-24-26\n│ x\n");
}

// The input is 30000 lines of 80 bytes, 2.4 million in all. Feeding goes on after the failure
// without any sign of it; the error comes out at output.finish().
TEST(RenderedOutput, FirstFailedWriteIsKeptAndNothingMoreIsWritten) {
  int writes = 0;
  PlainText output([&writes](std::string_view) -> Status {
    ++writes;
    return Error{kDiskFull};
  });
  DisplayInterpreter interpreter(kMacros, output);
  // More than one piece of output.
  for (int i = 0; i < 30000; ++i) interpreter.feed(std::string(78, 'x') + "\r\n");
  // The interpreter ends first, since it may still pass on what it holds; the output then reports
  // the status it kept.
  interpreter.finish();
  Status status = output.finish();
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().number, kDiskFull);
  EXPECT_EQ(writes, 1);
}

}  // namespace
}  // namespace kesto::viewer::testing
