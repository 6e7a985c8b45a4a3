// kestov's command line and files: what it writes where, and what it says
// when something is wrong.
#include "viewer/kestov.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "shared/config_record.h"
#include "tests/support/fifo_reader.h"
#include "tests/support/scripted_run.h"
#include "tests/support/temp_dir.h"

namespace kesto::viewer::testing {
namespace {

using kesto::testing::TempDir;
namespace fs = std::filesystem;

constexpr const char* kMenuAns =
    "\x1b[0m\x1b[0;1;37;44mDate: 03-07-26 08:05\x1b[0m\r\n"
    "\x1b[0;1;37;44m\xB3 done\x1b[0m\r\n\x1b[0m";

class Kestov : public ::testing::Test {
 protected:
  Kestov() { dir_.write("CNFN", "@X1FDate: @SYSDATE@ @SYSTIME@\r\n@MORE@\xB3 done\r\n"); }

  int run(const std::vector<std::string>& args) {
    int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Surroundings s;
    s.out_fd = out;
    s.err_fd = err;
    s.now = [] { return LocalDateTime{2026, 3, 7, 8, 5, 0}; };
    s.getenv = [this](const std::string& name) -> std::optional<std::string> {
      auto drive = drives_.find(name);
      if (drive == drives_.end()) return std::nullopt;
      return drive->second;
    };
    s.open_terminal = [this]() -> std::unique_ptr<Console> {
      ++terminals_opened_;
      return nullptr;  // line mode
    };
    int status = run_kestov(args, s);
    ::close(out);
    ::close(err);
    out_ = dir_.read("out.txt");
    err_ = dir_.read("err.txt");
    return status;
  }

  TempDir dir_;
  std::map<std::string, std::string> drives_;  // KESTO_DRIVE_x
  std::string out_, err_;
  int terminals_opened_ = 0;
};

TEST_F(Kestov, LineModeWritesThePlainTextWithTodaysDate) {
  EXPECT_EQ(run({"CNFN"}), 0) << err_;
  EXPECT_EQ(out_, "Date: 03-07-26 08:05\n│ done\n");
  EXPECT_EQ(err_, "");
  EXPECT_EQ(terminals_opened_, 1);
}

// The very path kestor prints, with the drive mapped as for every program;
// the exports' names are mapped too.
TEST_F(Kestov, DosPathsGoThroughTheDriveMapping) {
  std::filesystem::create_directories(dir_.path() / "c" / "pcb" / "gen");
  std::filesystem::rename(dir_.path() / "CNFN", dir_.path() / "c" / "pcb" / "gen" / "CNFN");
  drives_["KESTO_DRIVE_C"] = (dir_.path() / "c").string();
  EXPECT_EQ(run({"C:\\PCB\\GEN\\CNFN"}), 0) << err_;
  EXPECT_EQ(out_, "Date: 03-07-26 08:05\n│ done\n");
  EXPECT_EQ(run({"--ansi", "C:\\PCB\\GEN\\MENU.ANS", "c:\\pcb\\gen\\cnfn"}), 0) << err_;
  EXPECT_NE(dir_.read("c/pcb/gen/MENU.ANS").find("Date: 03-07-26 08:05"), std::string::npos);

  // An unmapped drive is said with the path, and nothing is written.
  EXPECT_EQ(run({"--html", "menu.html", "D:\\CNFN"}), 1);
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
  EXPECT_NE(dir_.read("menu.html").find("<pre>\n<c-1f>Date: 03-07-26 08:05</c-1f>\n<c-1f>│ done</c-1f>\n</pre>"),
            std::string::npos);
  // Nothing left beside them.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 5);  // CNFN, the two exports, out.txt, err.txt
}

TEST_F(Kestov, ExportReplacesAnOlderOne) {
  dir_.write("menu.html", "old");
  EXPECT_EQ(run({"--html", "menu.html", "CNFN"}), 0) << err_;
  EXPECT_EQ(dir_.read("menu.html").rfind("<!DOCTYPE html>", 0), 0u);
}

// A command line and what kestov says to it.
struct SaysCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
  friend void PrintTo(const SaysCase& c, std::ostream* os) { *os << c.name; }
};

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
  EXPECT_EQ(run(GetParam().args), 2);
  EXPECT_EQ(err_,
            GetParam().message + "usage: kestov [--ansi OUT] [--html OUT] [--png OUT [--page N]] [--date MM-DD-YY] [--time HH:MM] FILE\n");
  EXPECT_EQ(out_, "");
  EXPECT_EQ(terminals_opened_, 0);
}

INSTANTIATE_TEST_SUITE_P(Arguments, WrongCommandLine, ::testing::ValuesIn(kWrong), kesto::testing::CaseName());

// A FIFO that no program writes: opened without waiting for a writer, it
// holds nothing.
TEST_F(Kestov, FifoWithoutAWriterIsReadAsEmptyWithoutWaiting) {
  ASSERT_EQ(::mkfifo((dir_.path() / "PIPE").c_str(), 0600), 0);
  // Should the open wait for a writer after all, this one ends the wait, so
  // that the test fails instead of hanging.
  std::promise<void> ended;
  std::thread watchdog([&, done = ended.get_future()] {
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return;
    int fd = ::open((dir_.path() / "PIPE").c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      [[maybe_unused]] auto written = ::write(fd, "waited\r\n", 8);
      ::close(fd);
    }
  });
  EXPECT_EQ(run({"PIPE"}), 0);
  ended.set_value();
  watchdog.join();
  EXPECT_EQ(out_, "");
  EXPECT_EQ(err_, "");
}

const SaysCase kFileCases[] = {
    {"MissingFile", {"NOFILE"}, "KESTOV: reading NOFILE: No such file or directory (error 53)\n"},
    {"MissingFolder", {"NODIR/CNFN"}, "KESTOV: reading NODIR/CNFN: path not found (error 76)\n"},
    {"FolderGiven", {"sub"}, "KESTOV: reading sub: path/file access error (error 75)\n"},
    {"MissingFileForExport",
     {"--html", "menu.html", "NOFILE"},
     "KESTOV: reading NOFILE: No such file or directory (error 53)\nKESTOV: nothing written\n"},
    {"ExportIntoAMissingFolder",
     {"--html", "NODIR/menu.html", "CNFN"},
     "KESTOV: creating NODIR/menu.html: path not found (error 76)\n"},
    {"ExportOverTheDisplayFile",
     {"--html", "./CNFN", "CNFN"},
     "KESTOV: ./CNFN is the display file itself; nothing written\n"},
    {"BothExportsToOneFile",
     {"--ansi", "menu", "--html", "menu", "CNFN"},
     "KESTOV: --ansi and --html name the same file; nothing written\n"},
};

class FileTrouble : public Kestov, public ::testing::WithParamInterface<SaysCase> {};

TEST_P(FileTrouble, SaidBeforeTheTerminalAndNothingLost) {
  std::filesystem::create_directory(dir_.path() / "sub");
  const std::string display = dir_.read("CNFN");
  EXPECT_EQ(run(GetParam().args), 1);
  EXPECT_EQ(err_, GetParam().message);
  EXPECT_EQ(terminals_opened_, 0);
  EXPECT_EQ(dir_.read("CNFN"), display);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "menu.html"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "menu"));
}

INSTANTIATE_TEST_SUITE_P(Files, FileTrouble, ::testing::ValuesIn(kFileCases), kesto::testing::CaseName());

// The suite's files beside the display file: an export over any of them,
// by whatever spelling, would destroy it, as it would PCBoard's own files.
struct SuiteFileCase {
  const char* name;
  std::vector<std::string> args;
  const char* refused;  // the export as given, and what it is
};
void PrintTo(const SuiteFileCase& c, std::ostream* os) { *os << c.name; }

class ExportOverTheSuite : public Kestov, public ::testing::WithParamInterface<SuiteFileCase> {
 protected:
  ExportOverTheSuite() {
    ConfigRecord config = ConfigRecord::defaults();
    config.CnamesPath.set("MAIN\\CNAMES");
    const auto cfg = config.encode();
    dir_.write("KESTO.CFG", std::string(cfg.begin(), cfg.end()) + "tail");
    dir_.write("KESTO.NET", std::string(192, ' '));
    dir_.write("KESTO.DAT", std::string(126 * 3, 'r'));
    dir_.write("KESTO.BAK", std::string(126 * 4, 'b'));
    dir_.write("MAIN/CNAMES", "Main Board\r\n");
    dir_.write("PCB/PCBOARD.DAT", "*** PCBoard Version 15.0\r\n");
    dir_.write("MAIN/MSGS", std::string("\x00\x00\x80\x84", 4) + std::string(124, ' '));
    fs::create_symlink("KESTO.DAT", "link.html");
    fs::create_hard_link("KESTO.CFG", "second.ans");
  }
  // Every file with its bytes, links as their targets.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
      const std::string name = fs::relative(entry.path(), dir_.path()).string();
      if (name == "out.txt" || name == "err.txt" || entry.is_directory()) continue;
      all[name] = entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string() : dir_.read(entry.path());
    }
    return all;
  }
};

TEST_P(ExportOverTheSuite, IsRefusedAndNothingChanges) {
  const auto before = files();
  EXPECT_EQ(run(GetParam().args), 1);
  EXPECT_EQ(err_, "KESTOV: " + std::string(GetParam().refused) + "; nothing written\n");
  EXPECT_EQ(files(), before);
  EXPECT_EQ(terminals_opened_, 0);
}

const SuiteFileCase kSuiteFiles[] = {
    {"Conferences", {"--html", "KESTO.DAT", "CNFN"}, "KESTO.DAT is KESTO.DAT, one of the suite's files"},
    {"Settings", {"--ansi", "KESTO.CFG", "CNFN"}, "KESTO.CFG is KESTO.CFG, one of the suite's files"},
    {"Networks", {"--ansi", "KESTO.NET", "CNFN"}, "KESTO.NET is KESTO.NET, one of the suite's files"},
    {"Backup", {"--html", "KESTO.BAK", "CNFN"}, "KESTO.BAK is KESTO.BAK, one of the suite's files"},
    {"FromAnotherFolder",
     {"--html", "MAIN/../KESTO.DAT", "CNFN"},
     "MAIN/../KESTO.DAT is KESTO.DAT, one of the suite's files"},
    {"ThroughDot", {"--html", "./KESTO.DAT", "CNFN"}, "./KESTO.DAT is KESTO.DAT, one of the suite's files"},
    {"ThroughALink", {"--html", "link.html", "CNFN"}, "link.html is KESTO.DAT, one of the suite's files"},
    {"ASecondName", {"--ansi", "second.ans", "CNFN"}, "second.ans is KESTO.CFG, one of the suite's files"},
    {"TheSecondExport",
     {"--ansi", "menu.ans", "--html", "KESTO.DAT", "CNFN"},
     "KESTO.DAT is KESTO.DAT, one of the suite's files"},
    {"CnamesOfTheSettings", {"--html", "MAIN/CNAMES", "CNFN"}, "MAIN/CNAMES is CNAMES, PCBoard's list of conferences"},
    {"PcboardSettings",
     {"--html", "PCB/PCBOARD.DAT", "CNFN"},
     "PCB/PCBOARD.DAT is PCBOARD.DAT, one of PCBoard's own files"},
    {"MessageBase", {"--ansi", "MAIN/MSGS", "CNFN"}, "MAIN/MSGS is MSGS, a binary file and no display file"},
};

INSTANTIATE_TEST_SUITE_P(Files, ExportOverTheSuite, ::testing::ValuesIn(kSuiteFiles), kesto::testing::CaseName());

// What an export's path leads to is written as what it is.
TEST_F(Kestov, AnExportThroughALinkReachesItsTargetAndTheLinkStays) {
  dir_.write("www/menu.ans", "old");
  fs::create_symlink("www/menu.ans", "out.ans");
  EXPECT_EQ(run({"--ansi", "out.ans", "CNFN"}), 0) << err_;
  EXPECT_TRUE(fs::is_symlink(dir_.path() / "out.ans"));
  EXPECT_EQ(dir_.read("www/menu.ans"), kMenuAns);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path() / "www"), fs::directory_iterator()), 1);
}

TEST_F(Kestov, AnExportIntoAFifoReachesItsReaderAndTheFifoStays) {
  ASSERT_EQ(::mkfifo("menu.fifo", 0600), 0);
  kesto::testing::FifoReader reader("menu.fifo");
  EXPECT_EQ(run({"--ansi", "menu.fifo", "CNFN"}), 0) << err_;
  EXPECT_EQ(reader.drain(), kMenuAns);
  EXPECT_TRUE(fs::is_fifo(dir_.path() / "menu.fifo"));
}

TEST_F(Kestov, AnExportIntoAFifoNobodyReadsIsSaidAtOnce) {
  ASSERT_EQ(::mkfifo("menu.fifo", 0600), 0);
  EXPECT_EQ(run({"--ansi", "menu.fifo", "CNFN"}), 1);
  EXPECT_EQ(err_, "KESTOV: creating menu.fifo: a FIFO that no program reads (error 68)\n");
  EXPECT_TRUE(fs::is_fifo(dir_.path() / "menu.fifo"));
}

TEST_F(Kestov, AnExportIntoACharacterDeviceIsWrittenStraight) {
  if (::mknod("null", S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "no device nodes can be made here: " << std::strerror(errno);
  const int status = run({"--ansi", "null", "--html", "/dev/null", "CNFN"});
  if (status != 0 && err_.find("(error 70)") != std::string::npos)
    GTEST_SKIP() << "devices cannot be opened on this file system (nodev)";
  EXPECT_EQ(status, 0) << err_;
  struct stat st {};
  ASSERT_EQ(::lstat("null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(st.st_rdev, makedev(1, 3));
  ASSERT_EQ(::lstat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

}  // namespace
}  // namespace kesto::viewer::testing
