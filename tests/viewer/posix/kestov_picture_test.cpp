// kestov --png: the picture libansilove draws, read back pixel by pixel and
// held against the cells kestov itself shows, in the VGA palette.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/console/scripted_console.h"
#include "shared/console/vga_palette.h"
#include "tests/support/temp_dir.h"
#include "tests/viewer/ppm_image.h"
#include "viewer/display_interpreter.h"
#include "viewer/kestov.h"
#include "viewer/png_export.h"
#include "viewer/terminal_view.h"

namespace kesto::viewer::testing {
namespace {

using kesto::testing::TempDir;
namespace fs = std::filesystem;

// Colours on colours, a blinking cell, a line of all 80 columns (the next
// line must not slip a row), box characters, an empty line, a cleared
// screen, and more than one screen of lines.
std::string display() {
  std::string text = "@X1FWhite on blue @X4EYellow on red@X07\r\n";
  text += "@X8EBlinking yellow@X07 and @XCFblinking white on red@X07\r\n";
  text += "@X2F" + std::string(80, '\xDB') + "@X07\r\n";
  text += "@X30\xC9\xCD\xCD\xBB black on cyan@X07\r\n\r\n";
  for (int i = 1; i <= 30; ++i) text += "@X0" + std::string(1, "9ABCDEF"[i % 7]) + "line " + std::to_string(i) + "\r\n";
  text += "@CLS@@X5Fafter the clear@X07\r\n";
  return text;
}

const MacroText kMacros{"03-07-26", "08:05"};

class KestovPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kPngBuilt) GTEST_SKIP() << "this kestov was built without libansilove";
    if (!installed("command -v pngtopnm")) GTEST_SKIP() << "pngtopnm (netpbm) is not installed (CI installs it)";
    dir_.write("CNFN", display());
  }

  int run(std::vector<std::string> args) {
    int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Surroundings s;
    s.err_fd = err;
    s.now = [] { return LocalDateTime{2026, 3, 7, 8, 5, 0}; };
    s.getenv = [](const std::string&) { return std::nullopt; };
    s.open_terminal = []() -> std::unique_ptr<Console> { return nullptr; };
    args.insert(args.end(), {"--date", kMacros.date, "--time", kMacros.time, "CNFN"});
    int status = run_kestov(args, s);
    ::close(err);
    err_ = dir_.read("err.txt");
    return status;
  }

  Image picture(const std::string& png) {
    EXPECT_EQ(std::system(("pngtopnm " + png + " > picture.ppm 2>/dev/null").c_str()), 0);
    return read_ppm(dir_.read("picture.ppm"));
  }

  // Every pixel of the cell at `row`, `col` (from 0) is its background or
  // its foreground colour; a blank is background only; its centre is its
  // background unless the glyph covers it.
  static void expect_cell(const Image& image, int row, int col, const Cell& cell) {
    const Rgb fg = kVgaPalette[cell.fg & 15], bg = kVgaPalette[cell.bg & 7];
    const bool blank = cell.ch == ' ' || cell.ch == 0;
    int background = 0;
    for (int y = 0; y < kPictureCellHeight; ++y) {
      for (int x = 0; x < kPictureCellWidth; ++x) {
        const Rgb pixel = image.at(col * kPictureCellWidth + x, row * kPictureCellHeight + y);
        ASSERT_TRUE(pixel == bg || (!blank && pixel == fg))
            << "row " << row << " column " << col << " pixel " << x << "," << y << ": " << int(pixel.r) << ","
            << int(pixel.g) << "," << int(pixel.b);
        background += pixel == bg;
      }
    }
    if (cell.ch != 0xDB) {
      EXPECT_GT(background, 0) << "row " << row << " column " << col;
    }
    if (blank) {
      EXPECT_EQ(image.at(col * kPictureCellWidth + kPictureCellWidth / 2,
                         row * kPictureCellHeight + kPictureCellHeight / 2),
                bg);
    }
  }

  TempDir dir_;
  std::string err_;
};

TEST_F(KestovPicture, TheWholeFileIsEveryLineInItsColours) {
  ASSERT_EQ(run({"--png", "menu.png"}), 0) << err_;
  const ScreenLines lines = interpret(display(), kMacros);
  const Image image = picture("menu.png");
  ASSERT_EQ(image.width, kScreenCols * kPictureCellWidth);
  // The cleared screen goes on below the last.
  ASSERT_EQ(image.height, static_cast<int>(lines.size()) * kPictureCellHeight);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    std::vector<Cell> row(kScreenCols);  // past a line's end: blank
    std::ranges::copy(lines.cells(line), row.begin());
    for (int col = 0; col < kScreenCols; ++col) expect_cell(image, static_cast<int>(line), col, row[col]);
  }
  // A blinking cell is drawn on its dark background.
  EXPECT_EQ(image.at(1 * kPictureCellWidth, 1 * kPictureCellHeight), kVgaPalette[0]);
  EXPECT_EQ(image.at(30 * kPictureCellWidth, 1 * kPictureCellHeight), kVgaPalette[4]);
}

TEST_F(KestovPicture, APageIsTheScreenKestovShowsThere) {
  const ScreenLines lines = interpret(display(), kMacros);
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    ASSERT_EQ(run({"--png", "page.png", "--page", std::to_string(page)}), 0) << err_;
    ScriptedConsole screen;
    for (int key = 1; key < page; ++key) screen.push_keys(" ");
    show_display(screen, lines, "CNFN");
    const Image image = picture("page.png");
    ASSERT_EQ(image.width, kScreenCols * kPictureCellWidth);
    ASSERT_EQ(image.height, kScreenRows * kPictureCellHeight);
    for (int row = 0; row < kScreenRows; ++row)
      for (int col = 0; col < kScreenCols; ++col) expect_cell(image, row, col, screen.cell(row + 1, col + 1));
  }
}

TEST_F(KestovPicture, APageThatIsNotThereIsAWrongCommandLine) {
  for (const char* page : {"0", "-1", "x", "2x", "", "3"}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(run({"--png", "page.png", "--page", page}), 2);
    EXPECT_NE(err_.find("--page"), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists("page.png"));
  }
  EXPECT_NE(err_.find("shows 2 screens"), std::string::npos) << err_;
  EXPECT_EQ(run({"--page", "1"}), 2);
  EXPECT_NE(err_.find("--page goes with --png"), std::string::npos) << err_;
}

// Memory stays bounded: a file longer than one picture holds is refused
// before anything is drawn, and one screen of it can still be drawn.
TEST_F(KestovPicture, AFileLongerThanOnePictureIsRefused) {
  std::string lines;
  for (std::size_t i = 0; i <= kMostPictureLines; ++i) lines += "@POFF@line\r\n";
  dir_.write("CNFN", lines);
  EXPECT_EQ(run({"--png", "menu.png"}), 1);
  EXPECT_NE(err_.find("more than 4000 lines"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists("menu.png"));
  EXPECT_EQ(run({"--png", "menu.png", "--page", "1"}), 0) << err_;
  EXPECT_EQ(picture("menu.png").height, kScreenRows * kPictureCellHeight);
}

TEST_F(KestovPicture, IsWrittenByTheOutputRule) {
  // Never over the display file it draws.
  EXPECT_EQ(run({"--png", "CNFN"}), 1);
  EXPECT_NE(err_.find("the display file itself"), std::string::npos) << err_;
  EXPECT_EQ(dir_.read("CNFN"), display());
  // Through a link: the older picture it leads to is replaced, and the link
  // stays.
  fs::create_directory("web");
  const std::string older_picture = std::string("\x89PNG\r\n\x1a\n", 8) + "older";
  dir_.write("web/menu.png", older_picture);
  fs::create_symlink("web/menu.png", "menu.png");
  ASSERT_EQ(run({"--png", "menu.png"}), 0) << err_;
  EXPECT_TRUE(fs::is_symlink("menu.png"));
  EXPECT_NE(dir_.read("web/menu.png"), older_picture);
  EXPECT_EQ(dir_.read("web/menu.png").substr(1, 3), "PNG");
  // A picture replaces only a picture: a mistyped name that leads to a text
  // or to one of PCBoard's files is refused, unchanged.
  for (const char* name : {"notes.txt", "PCBOARD.DAT"}) {
    dir_.write(name, "keep me");
    EXPECT_EQ(run({"--png", name}), 1) << name;
    EXPECT_NE(err_.find("nothing written"), std::string::npos) << err_;
    EXPECT_EQ(dir_.read(name), "keep me");
  }
}

}  // namespace
}  // namespace kesto::viewer::testing
