// kestov's command line and files: what it writes where, and what it says
// when something is wrong.
#include "viewer/kestov.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/host_words.h"
#include "tests/support/scripted_run.h"
#include "tests/viewer/kestov_run.h"

namespace kesto::viewer::testing {
namespace {

using kesto::testing::kMissingFileWords;
using kesto::testing::kMissingFolderWords;

// Run with no date or time options, so the stamp in the text, 03-07-26 08:05, comes from the clock
// the fixture hands to kestov. Line mode opens the terminal once even though its output is plain
// text; the export tests below expect a count of 0.
TEST_F(Kestov, LineModeWritesThePlainTextWithTodaysDate) {
  EXPECT_EQ(run({"CNFN"}), 0) << err_;
  EXPECT_EQ(out_, "Date: 03-07-26 08:05\n│ done\n");
  EXPECT_EQ(err_, "");
  EXPECT_EQ(terminals_opened_, 1);
}

// The very path kestor prints, with the drive mapped as for every program;
// the exports' names are mapped too.
TEST_F(Kestov, DosPathsGoThroughTheDriveMapping) {
  // The folders are made in lower case but asked for in upper case, so the run passes only if each
  // part of the path is matched without regard to case. Moving CNFN away from the top folder rules
  // out finding it there by its bare name.
  std::filesystem::create_directories(dir_.path() / "c" / "pcb" / "gen");
  std::filesystem::rename(dir_.path() / "CNFN", dir_.path() / "c" / "pcb" / "gen" / "CNFN");
  drives_["KESTO_DRIVE_C"] = (dir_.path() / "c").string();
  EXPECT_EQ(run({"C:\\PCB\\GEN\\CNFN"}), 0) << err_;
  EXPECT_EQ(out_, "Date: 03-07-26 08:05\n│ done\n");
  // MENU.ANS does not exist yet: its folders take the case found on disk, while the new file keeps
  // the case typed.
  EXPECT_EQ(run({"--ansi", "C:\\PCB\\GEN\\MENU.ANS", "c:\\pcb\\gen\\cnfn"}), 0) << err_;
  EXPECT_NE(dir_.read("c/pcb/gen/MENU.ANS").find("Date: 03-07-26 08:05"), std::string::npos);

  // An unmapped drive is said with the path, and nothing is written.
  EXPECT_EQ(run({"--html", "menu.html", "D:\\CNFN"}), 1);
  // This test maps only drive C, so D: has nowhere to lead. The message must repeat the path as
  // typed.
  EXPECT_NE(err_.find("D:\\CNFN"), std::string::npos) << err_;
  EXPECT_NE(err_.find("(error 76)"), std::string::npos) << err_;
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "menu.html"));
}

TEST_F(Kestov, GivenDateAndTime) {
  EXPECT_EQ(run({"--date", "12-31-99", "--time", "23:59", "CNFN"}), 0) << err_;
  EXPECT_EQ(out_, "Date: 12-31-99 23:59\n│ done\n");
}

TEST_F(Kestov, BothExportsInOneRunWithoutTheTerminal) {
  EXPECT_EQ(run({"--ansi", "menu.ans", "--html", "menu.html", "CNFN"}), 0) << err_;
  EXPECT_EQ(terminals_opened_, 0);
  EXPECT_EQ(out_, "");
  EXPECT_EQ(dir_.read("menu.ans"), kMenuAns);
  // Each line opens and closes its own colour element, with the newline outside it, so no colour
  // runs on into the next row.
  EXPECT_NE(dir_.read("menu.html").find("<pre>\n<c-1f>Date: 03-07-26 08:05</c-1f>\n<c-1f>│ done</c-1f>\n</pre>"),
            std::string::npos);
  // Nothing left beside them.
  int files = 0;
  // A regular file adds 1 and anything else 0. A temporary file left by either export would make
  // the sum 6.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 5);  // CNFN, the two exports, out.txt, err.txt
}

// Searching backwards from position 0 can match only at the very start, so the last check means
// "begins with": the old text must be gone from the front of the file.
TEST_F(Kestov, ExportReplacesAnOlderOne) {
  dir_.write("menu.html", "old");
  EXPECT_EQ(run({"--html", "menu.html", "CNFN"}), 0) << err_;
  EXPECT_EQ(dir_.read("menu.html").rfind("<!DOCTYPE html>", 0), 0u);
}

// A command line and what kestov says to it.
struct SaysCase {
  const char* name;
  std::vector<std::string> args;
  // In kWrong this is only the first line, and the test appends the usage text; in kFileCases it
  // is the whole of the error output.
  std::string message;
  friend void PrintTo(const SaysCase& c, std::ostream* os) { *os << c.name; }
};

// Each row breaks one rule and is otherwise valid, so just one complaint can be right. Hour 24 is
// the first value past the range, as 23:59 is accepted above.
const SaysCase kWrong[] = {
    {"NoFile", {}, "KESTOV: no display file given\n"},
    {"TwoFiles", {"CNFN", "CNFN2"}, "KESTOV: one display file only\n"},
    {"UnknownOption", {"-x", "CNFN"}, "KESTOV: unknown option -x\n"},
    {"MissingValue", {"CNFN", "--html"}, "KESTOV: --html needs a value\n"},
    {"MonthThirteen", {"--date", "13-01-26", "CNFN"}, "KESTOV: --date wants MM-DD-YY, not \"13-01-26\"\n"},
    {"DateWithSlashes", {"--date", "12/24/26", "CNFN"}, "KESTOV: --date wants MM-DD-YY, not \"12/24/26\"\n"},
    {"Hour24", {"--time", "24:00", "CNFN"}, "KESTOV: --time wants HH:MM (24 hours), not \"24:00\"\n"},
    {"TimeWithSeconds", {"--time", "12:00:00", "CNFN"}, "KESTOV: --time wants HH:MM (24 hours), not \"12:00:00\"\n"},
};

class WrongCommandLine : public Kestov, public ::testing::WithParamInterface<SaysCase> {};

TEST_P(WrongCommandLine, SaysWhatAndHowToUseIt) {
  // Status 2 means a wrong command line; trouble with files gives 1.
  EXPECT_EQ(run(GetParam().args), 2);
  // The whole output is compared, so a change to the options or the usage line must be made here
  // too.
  EXPECT_EQ(err_,
            GetParam().message + "usage: kestov [--ansi OUT] [--html OUT] [--png OUT [--page N]] [--date MM-DD-YY] [--time HH:MM] FILE\n");
  EXPECT_EQ(out_, "");
  EXPECT_EQ(terminals_opened_, 0);
}

INSTANTIATE_TEST_SUITE_P(Arguments, WrongCommandLine, ::testing::ValuesIn(kWrong), kesto::testing::CaseName());

// "./CNFN" and "CNFN" differ as text but lead to one file, so comparing the spellings would not
// catch that case.
const SaysCase kFileCases[] = {
    {"MissingFile", {"NOFILE"}, "KESTOV: reading NOFILE: " + std::string(kMissingFileWords) + " (error 53)\n"},
    {"MissingFolder", {"NODIR/CNFN"}, "KESTOV: reading NODIR/CNFN: " + std::string(kMissingFolderWords) + " (error 76)\n"},
    {"FolderGiven", {"sub"}, "KESTOV: reading sub: path/file access error (error 75)\n"},
    {"MissingFileForExport",
     {"--html", "menu.html", "NOFILE"},
     "KESTOV: reading NOFILE: " + std::string(kMissingFileWords) + " (error 53)\nKESTOV: nothing written\n"},
    {"ExportIntoAMissingFolder",
     {"--html", "NODIR/menu.html", "CNFN"},
     "KESTOV: creating NODIR/menu.html: " + std::string(kMissingFolderWords) + " (error 76)\n"},
    {"ExportOverTheDisplayFile",
     {"--html", "./CNFN", "CNFN"},
     "KESTOV: ./CNFN is the display file itself; nothing written\n"},
    {"BothExportsToOneFile",
     {"--ansi", "menu", "--html", "menu", "CNFN"},
     "KESTOV: --ansi and --html name the same file; nothing written\n"},
};

class FileTrouble : public Kestov, public ::testing::WithParamInterface<SaysCase> {};

TEST_P(FileTrouble, SaidBeforeTheTerminalAndNothingLost) {
  // Needed by FolderGiven, which passes a folder as the display file; the other rows ignore it.
  std::filesystem::create_directory(dir_.path() / "sub");
  // Taken before the run, because ExportOverTheDisplayFile names CNFN as its output and would
  // otherwise destroy the text to compare with.
  const std::string display = dir_.read("CNFN");
  EXPECT_EQ(run(GetParam().args), 1);
  EXPECT_EQ(err_, GetParam().message);
  // Rows without an export would go on to the terminal, so 0 shows that the file is read first.
  EXPECT_EQ(terminals_opened_, 0);
  EXPECT_EQ(dir_.read("CNFN"), display);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "menu.html"));
  // The name both exports share in BothExportsToOneFile: the clash must be found before either one
  // is created.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "menu"));
}

INSTANTIATE_TEST_SUITE_P(Files, FileTrouble, ::testing::ValuesIn(kFileCases), kesto::testing::CaseName());

}  // namespace
}  // namespace kesto::viewer::testing
