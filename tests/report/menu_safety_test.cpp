// The menu callers see is never lost: a display file over one of the suite's
// inputs, or over a file that is no display file, is refused before anything
// is written. (A failed or killed run: posix/menu_replacement_test.cpp.)
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/report/menu_safety.h"
#include "tests/support/scripted_run.h"

namespace kesto::report::testing {
namespace {

using ::kesto::testing::printed_text;

struct InputCase {
  const char* name;
  const char* cnfn_path;
  const char* label;       // as the message names the file
  bool hard_link = false;  // C:\PCB\GEN\CNFN made a second name of CNAMES
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class OverwriteTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(OverwriteTest, IsRefusedBeforeAnythingIsWritten) {
  Bbs bbs;
  add_conferences(bbs, 5);
  bbs.config.CnfnPath.set(GetParam().cnfn_path);
  bbs.write_files();
  bbs.dir.write("C/PCB/MAIN/CNAMES", "Main Board\r\n");
  bbs.dir.write("$KESTO1.MSG", "top text\r\n");
  bbs.dir.write("$KESTO2.MSG", "bottom text\r\n");
  if (GetParam().hard_link) std::filesystem::create_hard_link(bbs.dir.path() / "C/PCB/MAIN/CNAMES", bbs.display_path());
  const auto before = files_below(bbs.dir);

  EXPECT_EQ(bbs.run({}, false), 1);

  const std::string screen = printed_text(bbs.console);
  EXPECT_NE(screen.find("ERROR: CNFN FILE WOULD OVERWRITE " + std::string(GetParam().label) +
                        "! Check Config Filenames!\n" + GetParam().cnfn_path + " -> "),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("; nothing was written\n >>>> PROGRAM ABORTED <<<<"), std::string::npos) << screen;
  EXPECT_EQ(files_below(bbs.dir), before);
}

INSTANTIATE_TEST_SUITE_P(Inputs, OverwriteTest,
                         ::testing::Values(InputCase{"Cnames", "C:\\PCB\\MAIN\\CNAMES", "CNAMES"},
                                           InputCase{"CnamesInOtherCase", "c:\\pcb\\main\\cnames", "CNAMES"},
                                           InputCase{"CnamesUnderASecondName", "C:\\PCB\\GEN\\CNFN", "CNAMES", true},
                                           InputCase{"Settings", "KESTO.CFG", "KESTO.CFG"},
                                           InputCase{"Networks", "KESTO.NET", "KESTO.NET"},
                                           InputCase{"Conferences", "KESTO.DAT", "KESTO.DAT"},
                                           InputCase{"ConferencesBeforeTheLastShrink", "KESTO.BAK", "KESTO.BAK"},
                                           InputCase{"TopText", "$KESTO1.MSG", "$KESTO1.MSG"},
                                           InputCase{"BottomText", "$KESTO2.MSG", "$KESTO2.MSG"}),
                         kesto::testing::CaseName());

// A display file replaces only a display file: a path that leads to one of
// PCBoard's own files, or to a binary file, is refused before anything is
// written; an old menu, with its colour codes or ANSI sequences, is replaced.
struct ReplacedCase {
  const char* name;
  const char* cnfn_path;
  const char* host;  // below drive C:
  std::string old_bytes;
  const char* refused = nullptr;  // what the file is, when it is no menu
};
void PrintTo(const ReplacedCase& c, std::ostream* os) { *os << c.name; }

class ReplacedFileTest : public ::testing::TestWithParam<ReplacedCase> {};

TEST_P(ReplacedFileTest, OnlyAnOldMenuIsReplaced) {
  const ReplacedCase& c = GetParam();
  Bbs bbs;
  add_conferences(bbs, 5);
  bbs.config.CnfnPath.set(c.cnfn_path);
  bbs.write_files();
  bbs.dir.write(std::filesystem::path("C") / c.host, c.old_bytes);
  const auto before = files_below(bbs.dir);

  const int status = bbs.run({}, false);

  const std::string screen = printed_text(bbs.console);
  if (c.refused) {
    EXPECT_EQ(status, 1);
    const std::string host = (bbs.dir.path() / "C" / std::filesystem::path(c.host).make_preferred()).string();
    const std::string name = std::filesystem::path(c.host).filename().string();
    EXPECT_NE(
        screen.find("ERROR: CNFN FILE WOULD OVERWRITE " + name + "! Check Config Filenames!\n" + c.cnfn_path + " -> " +
                    host + ": this is " + c.refused + "; nothing was written\n >>>> PROGRAM ABORTED <<<<"),
        std::string::npos)
        << screen;
    EXPECT_EQ(files_below(bbs.dir), before);
  } else {
    EXPECT_EQ(status, 0) << screen;
    const std::string menu = bbs.dir.read(std::filesystem::path("C") / c.host);
    EXPECT_EQ(menu.rfind("@X07@CLS@@POFF@", 0), 0u);
    EXPECT_NE(menu.find("Description of Conf 4"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplacedFileTest,
    ::testing::Values(ReplacedCase{"PcboardSettings", "C:\\PCB\\PCBOARD.DAT", "PCB/PCBOARD.DAT",
                                   "*** PCBoard Version 15.0\r\n", "PCBOARD.DAT, one of PCBoard's own files"},
                      ReplacedCase{"PcboardSettingsInOtherCase", "c:\\pcb\\pcboard.dat", "PCB/PCBOARD.DAT", "",
                                   "PCBOARD.DAT, one of PCBoard's own files"},
                      ReplacedCase{"UserBase", "C:\\PCB\\MAIN\\USERS", "PCB/MAIN/USERS", "SYSOP",
                                   "USERS, one of PCBoard's own files"},
                      ReplacedCase{"MessageBase", "C:\\PCB\\MAIN\\MSGS", "PCB/MAIN/MSGS",
                                   std::string("\x00\x00\x80\x84\x01\x00", 6) + std::string(122, ' '),
                                   "MSGS, a binary file and no display file"},
                      ReplacedCase{"OldMenu", "C:\\PCB\\GEN\\CNFN", "PCB/GEN/CNFN", kOldMenu},
                      ReplacedCase{"AnsiMenu", "C:\\PCB\\GEN\\CNFN", "PCB/GEN/CNFN",
                                   "\x1b[2J\x1b[1;37;44m Conferences \x1b[0m\r\n\xC9\xCD\xBB\x0C\r\n\x1a"},
                      ReplacedCase{"EmptyFile", "C:\\PCB\\GEN\\CNFN", "PCB/GEN/CNFN", ""}),
    kesto::testing::CaseName());

}  // namespace
}  // namespace kesto::report::testing
