// kestov on what only Linux gives a test: a FIFO as the display file, exports
// over the suite's files by links, through a link, into FIFOs and a device.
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
#include <string>
#include <thread>
#include <vector>

#include "shared/config_record.h"
#include "tests/support/fifo_reader.h"
#include "tests/support/scripted_run.h"
#include "tests/viewer/kestov_run.h"

namespace kesto::viewer::testing {
namespace {

namespace fs = std::filesystem;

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
