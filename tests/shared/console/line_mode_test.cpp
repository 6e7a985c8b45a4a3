// Line mode: the screen as a plain log, keys from standard input.
#include "shared/console/line_backend.h"

#include <fcntl.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shared/console/console_io.h"
#include "shared/ui/line_input.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A console in line mode reading `input` as its standard input; log() is what
// it wrote once it has ended.
class LineMode : public ::testing::Test {
 protected:
  // Files are opened by relative name, so the temp folder has to be the current folder. Tests call
  // this themselves because each one brings its own input.
  void start(std::string_view input = {}) {
    dir_.write("in", input);
    in_ = ::open("in", O_RDONLY);
    out_ = ::open("out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    console = std::make_unique<Console>(std::make_unique<LineBackend>(in_, out_));
  }
  // Ending the console writes out rows that are still held back, so the file is read only after
  // that. The console is gone afterwards, which makes this the last step of a test.
  std::string log() {
    console.reset();
    return dir_.read("out");
  }
  // Also ends the console of a test that never called log(). It goes before the descriptors are
  // closed because its backend still writes to them.
  void TearDown() override {
    console.reset();
    ::close(in_);
    ::close(out_);
  }

  std::unique_ptr<Console> console;

 private:
  testing::TempDir dir_;
  int in_ = -1, out_ = -1;
};

// The colour leaves no trace in the log, byte 0x10 comes out as the UTF-8 arrow, and blanks at the
// end of a line are dropped.
TEST_F(LineMode, ScrollingMessagesPrintOnceEachInOrder) {
  start();
  console->set_color(14, 1);
  console->print_line("KESTOU: \x10 working");
  console->set_band(2, 25);
  // The band has 24 rows and gets 30 lines, so the first ones scroll off the screen and have to be
  // logged before they are lost.
  for (int i = 1; i <= 30; ++i) console->print_line("line " + std::to_string(i) + "   ");
  std::string expected = "KESTOU: ► working\n";
  for (int i = 1; i <= 30; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(log(), expected);
}

TEST_F(LineMode, ACounterUpdatedInPlacePrintsOnce) {
  start();
  console->print_line("Reading CNAMES");
  for (int n = 1; n <= 500; ++n) {
    // Going back to row 16 overwrites the line just ended. Logging a row at its line end would
    // give 500 lines; the row must wait until it can no longer change, and then shows 500.
    console->locate(16, 1);
    console->print_line("Conf# " + std::to_string(n));
  }
  console->print_line("Done");
  EXPECT_EQ(log(), "Reading CNAMES\nConf# 500\nDone\n");
}

TEST_F(LineMode, RowsWrittenWithoutLineEndsPrintAtTheNextWaitInRowOrder) {
  start();
  console->locate(20, 30);
  console->print("Sorting...");
  // The last multiple of 97 within the range is 675 * 97 = 65475, the one value that is still on
  // the row at the wait.
  for (int n = 0; n <= 65535; n += 97) {
    console->locate(21, 30);
    console->print(std::to_string(n) + " ");
  }
  console->locate(3, 1);
  console->print("Title");
  // Even a wait of no length brings the log up to date. Row 3 comes out first although it was
  // written last, and column 30 becomes 29 leading blanks.
  console->wait_seconds(0);
  console->locate(21, 30);
  console->print("finished");
  EXPECT_EQ(log(),
            "Title\n                             Sorting...\n                             65475\n"
            "                             finished\n");
}

// A message wider than the screen fills its row and goes on at the next: the
// log has it once, whole, where it was written, with the blank that fell in
// column 80.
struct LongLine {
  const char* where;
  int band_top, band_bottom, row;  // row 0: at the bottom after a screenful
  std::size_t length;
};

class LineModeLongLine : public LineMode, public ::testing::WithParamInterface<LongLine> {};

TEST_P(LineModeLongLine, IsLoggedOnceWholeInItsPlace) {
  const LongLine& c = GetParam();
  start();
  console->set_band(c.band_top, c.band_bottom);
  std::string expected;
  for (int i = 1; i <= (c.row == 0 ? 30 : 1); ++i) {
    console->print_line("before " + std::to_string(i));
    expected += "before " + std::to_string(i) + "\n";
  }
  std::string message = "creating C:\\PCB\\GEN\\CNFN: KESTO_DRIVE_C is not set";
  while (message.size() < c.length) message += " and on";
  message.resize(c.length);
  message[79] = ' ';
  if (c.row != 0) console->locate(c.row, 1);
  console->print_line(message);
  console->print_line(" >>>> PROGRAM ABORTED <<<<");
  console->wait_seconds(0);
  EXPECT_EQ(log(), expected + message + "\n >>>> PROGRAM ABORTED <<<<\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, LineModeLongLine,
                         ::testing::Values(LongLine{"Middle", 1, 25, 10, 92}, LongLine{"ThreeRows", 1, 25, 12, 200},
                                           LongLine{"LastRowOfTheScreen", 1, 25, 25, 120},
                                           LongLine{"BottomOfABand", 2, 19, 0, 140}),
                         [](const auto& test) { return std::string(test.param.where); });

// Text written on after a filled row, then a prompt whose answer goes on its
// log line.
TEST_F(LineMode, AWrappedPromptKeepsTheTypedAnswerOnItsLine) {
  start("C:\\DESCS.TXT\r");
  const std::string prompt(85, '=');
  console->locate(4, 10);
  console->print(prompt.substr(0, 71));
  console->print(prompt.substr(71) + " ");
  EXPECT_EQ(input_line(*console), "C:\\DESCS.TXT");
  console->print_line("next");
  EXPECT_EQ(log(), std::string(9, ' ') + prompt + " C:\\DESCS.TXT\nnext\n");
}

// A row of exactly 80 characters ends its own line.
TEST_F(LineMode, AFullRowWithALineEndIsOneLine) {
  start();
  console->print_line(std::string(80, 'x'));
  console->print_line("y");
  EXPECT_EQ(log(), std::string(80, 'x') + "\ny\n");
}

TEST_F(LineMode, EmptyLinesOnlyWhereLineEndsLeadToThem) {
  start();
  console->print_line("a");
  console->print_line();
  console->print_line("b");
  // A row reached by locate and left empty gives no log line, while the blank row between "a" and
  // "b" was reached by a line end and does.
  console->locate(10, 1);
  console->print_line();
  console->clear_screen();
  EXPECT_EQ(log(), "a\n\nb\n");
}

TEST_F(LineMode, KeysAndLinesComeFromStandardInput) {
  start("y\xc3\xa9\r\nJohn\x7fn\r\n\xff");
  EXPECT_EQ(console->poll_key(), std::nullopt);
  EXPECT_EQ(console->wait_key(), Key::plain('y'));
  EXPECT_EQ(console->wait_key(), Key::plain(130));
  EXPECT_EQ(console->wait_key(), Key::plain(keys::kEnter));  // CR LF is one Enter
  console->print("Name? ");
  EXPECT_EQ(input_line(*console), "John");
  EXPECT_EQ(console->wait_key(), Key::plain(0xFF));  // not UTF-8: the byte itself
  EXPECT_EQ(console->wait_key(), std::nullopt);
  EXPECT_EQ(input_line(*console), std::nullopt);
  // The prompt shows before the wait; the typed answer goes on its line.
  EXPECT_EQ(log(), "Name? John\n");
}

// The Enter in the input ends the key wait, which has already logged the prompt. The bare line end
// then adds no second copy, and neither does writing the same "Working" over itself on row 5.
TEST_F(LineMode, ALineShownBeforeAWaitIsNotLoggedAgainAtItsLineEnd) {
  start("\r");
  console->print("Press any key...");
  console->wait_key();
  console->print_line();
  console->locate(5, 1);
  console->print("Working");
  console->wait_seconds(0);
  console->locate(5, 1);
  console->print_line("Working");
  console->print_line("Done");
  EXPECT_EQ(log(), "Press any key...\nWorking\nDone\n");
}

TEST_F(LineMode, AnOpenPromptEndsItsLogLineWhenOtherTextFollows) {
  start();
  console->print("Level? ");
  EXPECT_EQ(input_line(*console), std::nullopt);  // end of input
  console->locate(1, 1);
  console->print_line(" >>>> PROGRAM ABORTED <<<<");
  EXPECT_EQ(log(), "Level?\n >>>> PROGRAM ABORTED <<<<\n");
}

TEST_F(LineMode, AScrolledLineIsLoggedAgainOnlyWhenWrittenAgain) {
  start();
  console->set_band(1, 2);
  console->print_line("one");
  console->print_line("two");  // scrolls "one" away; "two" moves to row 1
  console->locate(1, 1);
  console->print_line("two");  // row 1 already holds and logged it
  console->locate(1, 1);
  // Row 1 holds "two" by now, so this is a change of its content and is logged, although the same
  // text was logged before.
  console->print_line("one");
  EXPECT_EQ(log(), "one\ntwo\none\n");
}

// Piped input holds answers typed ahead, not a key pressed to cut a pause.
TEST_F(LineMode, ATimedWaitLeavesStandardInputToTheNextKeyWait) {
  start("xy");
  // False means that no key cut the pause short, even with "x" ready to be read.
  EXPECT_FALSE(console->wait_seconds(0.01));
  EXPECT_EQ(console->wait_key(), Key::plain('x'));
  EXPECT_FALSE(console->wait_seconds(0.01));
  EXPECT_EQ(console->wait_key(), Key::plain('y'));
}

// A field edited key by key, with its dots drawn over the old value.
TEST_F(LineMode, ATypedFieldIsLoggedOnceWhenItsInputEnds) {
  start("ab\rY");
  console->put(3, 1, kPlainColor, "=> old title");
  console->locate(3, 4);
  for (std::string typed;;) {
    auto key = console->wait_key();
    if (key->code == keys::kEnter) break;
    // The dots are drawn at the first key, so the wait before it logs the old value. "old title"
    // and the dots are both nine wide; after "ab" seven dots remain.
    if (typed.empty()) {
      console->print(".........");
      console->locate(3, 4);
    }
    typed += static_cast<char>(key->code);
    console->print(std::string(1, typed.back()));
  }
  // The wait for the answer logs both the finished field and this prompt. The waits between "a"
  // and "b" must not log the half-typed field.
  console->put(5, 1, kPlainColor, "Save? ");
  EXPECT_EQ(console->wait_key(), Key::plain('Y'));
  EXPECT_EQ(log(), "=> old title\n=> ab.......\nSave?\n");
}

class LineModeErrors : public ::testing::Test {
 protected:
  testing::TempDir dir_;
};

TEST_F(LineModeErrors, FailuresAreCopiedToStandardErrorUnlessItIsTheLog) {
  dir_.write("in", "");
  int in = ::open("in", O_RDONLY);
  int out = ::open("out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = ::open("err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  {
    Console console(std::make_unique<LineBackend>(in, out, err));
    console.print_line("Working");
    also_to_standard_error(console, "ERROR: #  61  Occured...");
    Console same(std::make_unique<LineBackend>(in, out, out));
    also_to_standard_error(same, "not twice in the log");
  }
  EXPECT_EQ(dir_.read("err"), console_io::program_name() + ": ERROR: #  61  Occured...\n");
  EXPECT_THAT(dir_.read("out"), Not(HasSubstr("not twice")));
  ::close(in);
  ::close(out);
  ::close(err);
}

// Another program started in between, or after the end, reads the keys this
// one has not used.
TEST(LineModeFile, KeysNotUsedStayInTheFileForTheNextProgram) {
  testing::TempDir dir;
  dir.write("in", "ab\rcd");
  int in = ::open("in", O_RDONLY);
  int out = ::open("out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  {
    Console console(std::make_unique<LineBackend>(in, out));
    ASSERT_EQ(console.wait_key()->code, 'a');
    console.suspend();
    EXPECT_EQ(::lseek(in, 0, SEEK_CUR), 1);
    char used = 0;
    ASSERT_EQ(::read(in, &used, 1), 1);  // the other program takes "b"
    console.resume();
    EXPECT_EQ(console.wait_key()->code, '\r');
  }
  EXPECT_EQ(::lseek(in, 0, SEEK_CUR), 3);
  ::close(in);
  ::close(out);
}

}  // namespace
}  // namespace kesto
