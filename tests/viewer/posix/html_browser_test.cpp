// The web page in a real browser (headless chromium): cells in the VGA
// colours, blinking cells still for reduced motion, and the menu's rows of
// 79 characters all of one width.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shared/console/vga_palette.h"
#include "tests/support/temp_dir.h"
#include "tests/viewer/display_text.h"
#include "tests/viewer/ppm_image.h"
#include "tests/viewer/sample_display.h"
#include "viewer/html_export.h"

namespace kesto::viewer::testing {
namespace {

using kesto::testing::TempDir;

// The page's rows: 16 px text, 1.125 line height.
constexpr double kRowHeight = 18;

class PageInBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!installed("chromium --version")) GTEST_SKIP() << "chromium is not installed (CI installs it)";
    if (!installed("command -v pngtopnm")) GTEST_SKIP() << "pngtopnm (netpbm) is not installed (CI installs it)";
  }

  // The page made from a display file.
  void write_page(const std::string& name, const std::string& display) {
    dir_.write(name, rendered<HtmlExport>(display, name));
  }

  Image screenshot(const std::string& page, int width, int height, const std::string& flags = "") {
    const std::string profile = (dir_.path() / ("profile-" + page)).string();
    const std::string command =
        "timeout 120 chromium --headless --disable-gpu --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1 " +
        std::string(::geteuid() == 0 ? "--no-sandbox " : "") + flags + " --user-data-dir='" + profile +
        "' --screenshot='" + (dir_.path() / "shot.png").string() + "' --window-size=" + std::to_string(width) + "," +
        std::to_string(height) + " 'file://" + (dir_.path() / page).string() + "' >chromium.log 2>&1 && " +
        "pngtopnm shot.png > shot.ppm";
    EXPECT_EQ(std::system(command.c_str()), 0) << dir_.read("chromium.log");
    Image image = read_ppm(dir_.read("shot.ppm"));
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    return image;
  }

  // The width of one character cell, from a row of 80 bright white blocks.
  static double cell_width(const Image& image, int row) {
    const int y = static_cast<int>((row - 0.5) * kRowHeight);
    int right = 0;
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y) == kVgaPalette[15]) right = x + 1;
    return right / 80.0;
  }

  static Rgb cell_centre(const Image& image, double cell, int row, int col) {
    return image.at(static_cast<int>((col - 0.5) * cell), static_cast<int>((row - 0.5) * kRowHeight));
  }

  TempDir dir_;
};

// Row 1: 80 bright white blocks. Row 2: two blocks of each foreground (black
// on light grey, as @X00 would save the colour). Row 3: three blanks on each
// background. Row 4: a blinking yellow block.
std::string colour_sheet() {
  const char* hex = "0123456789ABCDEF";
  std::string sheet = "@X0F" + repeat(80, "\xDB") + "\r\n";
  for (int fg = 0; fg < 16; ++fg)
    sheet += std::string(fg == 0 ? "@X70" : "@X0") + (fg ? std::string(1, hex[fg]) : "") + "\xDB\xDB";
  sheet += "\r\n";
  for (int bg = 0; bg < 8; ++bg) sheet += std::string("@X") + hex[bg] + "F   ";
  sheet += "\r\n@X8E\xDB\r\n";
  return sheet;
}

TEST_F(PageInBrowser, CellsHaveTheVgaColours) {
  write_page("colours.html", colour_sheet());
  const Image image = screenshot("colours.html", 800, 300, "--force-prefers-reduced-motion");
  const double cell = cell_width(image, 1);
  ASSERT_GT(cell, 6.0);
  for (int fg = 0; fg < 16; ++fg)
    EXPECT_EQ(cell_centre(image, cell, 2, 2 * fg + 1), kVgaPalette[fg]) << "foreground " << fg;
  for (int bg = 0; bg < 8; ++bg)
    EXPECT_EQ(cell_centre(image, cell, 3, 3 * bg + 2), kVgaPalette[bg]) << "background " << bg;
  // Readers who ask for reduced motion see a blinking cell still, and shown.
  EXPECT_EQ(cell_centre(image, cell, 4, 1), kVgaPalette[14]);
}

TEST_F(PageInBrowser, MenuRowsOf79CharactersHaveOneWidth) {
  const std::string display = sample_display();
  write_page("menu.html", "@X0F" + repeat(80, "\xDB") + "\r\n" + display);
  const Image image = screenshot("menu.html", 800, 900);
  const double cell = cell_width(image, 1);
  ASSERT_GT(cell, 6.0);
  const ScreenLines lines = interpret(display, kMacros);
  int rows_checked = 0, first_right = -1;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (lines.cells(line).size() != 79) continue;
    // The rightmost lit pixel of the row: the box's right edge in column 79.
    const int top = static_cast<int>(static_cast<double>(line + 1) * kRowHeight);
    int right = -1;
    for (int y = top; y < top + static_cast<int>(kRowHeight); ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.at(x, y) != kVgaPalette[0] && x > right) right = x;
    EXPECT_GE(right, static_cast<int>(78 * cell)) << "line " << line;
    EXPECT_LT(right, static_cast<int>(79 * cell) + 1) << "line " << line;
    if (first_right < 0) first_right = right;
    EXPECT_EQ(right, first_right) << "line " << line;
    ++rows_checked;
  }
  EXPECT_EQ(rows_checked, 15);
}

}  // namespace
}  // namespace kesto::viewer::testing
