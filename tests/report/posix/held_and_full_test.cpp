// The run's screen and its ends on failures only POSIX makes at will: a
// display file another program holds (fcntl and flock locks), a full disk
// (/dev/full, which also keeps the run's screen to read), a read-only disk
// (tmpfs).
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/report/report_harness.h"
#include "tests/support/lock_holder.h"
#include "tests/support/scripted_run.h"
#include "tests/support/tmpfs_mount.h"

namespace kesto::report::testing {
namespace {

using ::kesto::testing::LockHolder;

TEST(ReportErrors, LockedDisplayFileIsError70AndKeepsItsContents) {
  Bbs bbs;
  add_conferences(bbs, 3);
  bbs.dir.write("C/PCB/GEN/CNFN", "the menu callers see now");
  LockHolder other_program("fcntl-write", bbs.display_path());
  ASSERT_TRUE(other_program.held());
  EXPECT_EQ(bbs.run(), 1);
  std::string screen = bbs.console.screen_text();
  EXPECT_NE(screen.find("\nERROR 70: ACCESS TO CNFN FILE DENIED; In Use!!\n >>>> PROGRAM ABORTED <<<<"),
            std::string::npos)
      << screen;
  EXPECT_EQ(bbs.console.bell_count(), 1);
  EXPECT_EQ(bbs.display(), "the menu callers see now");
}

struct DiskFullCase {
  const char* name;
  int conferences;
};

class DiskFullTest : public ::testing::TestWithParam<DiskFullCase> {};

// A small file fails when it is closed, a large one while rows are written:
// either way the error shows once and the run ends.
TEST_P(DiskFullTest, IsReportedOnceThenTheRunEnds) {
  Bbs bbs;
  add_conferences(bbs, GetParam().conferences);
  bbs.config.CnfnPath.set("/dev/full");
  EXPECT_EQ(bbs.run(), 1);
  std::string screen = bbs.console.screen_text();
  EXPECT_EQ(count_of(screen, "ERROR: #"), 1) << screen;
  EXPECT_NE(screen.find("ERROR: #  61  Occured...\nwriting /dev/full: No space left on device (error 61)\n"
                        " >>>> PROGRAM ABORTED <<<<"),
            std::string::npos)
      << screen;
  EXPECT_EQ(bbs.console.text_at(10, 24, 34), " KestoR: Generating CNFN Output...");
  EXPECT_EQ(bbs.console.text_at(12, 24, 29), " Writing CNFN to => /dev/full");
  EXPECT_EQ(bbs.console.text_at(16, 35, 5), "Conf#");
  EXPECT_DOUBLE_EQ(bbs.console.waited_seconds(), 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DiskFullTest,
                         ::testing::Values(DiskFullCase{"SmallFile", 5}, DiskFullCase{"LargeFile", 2000}),
                         [](const ::testing::TestParamInfo<DiskFullCase>& p) { return std::string(p.param.name); });

TEST(ReportScreen, ShowsThePositionOfTheLastListedConference) {
  Bbs bbs;
  add_conferences(bbs, 6);
  bbs.config.SortOrder = 0;
  bbs.config.CnfnPath.set("/dev/full");
  bbs.conferences[5].ConfDesc.set("-KES left out");
  EXPECT_EQ(bbs.run(), 1);  // the full disk keeps the screen for us to read
  EXPECT_EQ(bbs.console.text_at(16, 35, 9), "Conf#   5");
  EXPECT_EQ(bbs.console.cell(16, 40).fg, 7);
}

TEST(ReportScreen, ShowsTheStartAndTheOutputName) {
  Bbs bbs;
  add_conferences(bbs, 2);
  bbs.config.CnfnPath.set("/dev/full");
  EXPECT_EQ(bbs.run(), 1);
  EXPECT_EQ(bbs.console.text_at(10, 24, 35), " KestoR: Generating CNFN Output... ");
  EXPECT_EQ(bbs.console.text_at(12, 24, 30), " Writing CNFN to => /dev/full ");
  EXPECT_EQ(bbs.console.text_at(10, 1, 23), std::string(23, ' '));
}

TEST(ReportErrors, MissingNetworkFileShowsForTwoSecondsAndTheRunCompletes) {
  Bbs bbs;
  add_conferences(bbs, 2);
  bbs.net_names.reset();
  bbs.config.CnfnPath.set("/dev/full");  // later waits let us see row 20 again
  std::vector<std::string> row20;
  bbs.console.on_wait([&](double) { row20.push_back(bbs.console.row_text(20)); });
  bbs.run();
  ASSERT_GE(row20.size(), 2u);
  EXPECT_EQ(row20[0], std::string(32, ' ') + "Error: KESTO.NET file Not Found!..." + std::string(13, ' '));
  EXPECT_EQ(row20[1], std::string(80, ' '));
  EXPECT_GE(bbs.console.bell_count(), 1);

  Bbs completes;
  add_conferences(completes, 2);
  completes.net_names.reset();
  EXPECT_EQ(completes.run(), 0);
  EXPECT_DOUBLE_EQ(completes.console.waited_seconds(), 2);
  EXPECT_NE(completes.display().find(" Local  "), std::string::npos);
}

// A BBS node reading a file under a shared lock does not stop the report,
// which only reads its files.
class SharedLockTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SharedLockTest, OnTheDataFileLetsTheRunComplete) {
  Bbs bbs;
  add_conferences(bbs, 3);
  bbs.write_files();
  const std::string dat = bbs.dir.read("KESTO.DAT");
  LockHolder node(GetParam(), bbs.dir.path() / "KESTO.DAT");
  ASSERT_TRUE(node.held());
  EXPECT_EQ(bbs.run({}, false), 0) << bbs.console.screen_text();
  EXPECT_NE(bbs.display().find("Description of Conf 2"), std::string::npos);
  EXPECT_EQ(bbs.dir.read("KESTO.DAT"), dat);
}

INSTANTIATE_TEST_SUITE_P(Locks, SharedLockTest, ::testing::Values("fcntl-read", "flock-sh"), [](const auto& p) {
  return std::string(p.param[0] == 'f' && p.param[1] == 'c' ? "Fcntl" : "Flock");
});

// The report only reads its files: they may sit on a read-only disk.
TEST(ReportData, ReadOnlyFilesAreEnough) {
  Bbs bbs;
  add_conferences(bbs, 3);
  bbs.write_files();
  ::kesto::testing::TmpfsMount disk(bbs.dir.path() / "ro", 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs could be mounted here (" << disk.refusal() << ")";
  for (const char* name : {"KESTO.CFG", "KESTO.NET", "KESTO.DAT"})
    std::filesystem::copy_file(bbs.dir.path() / name, bbs.dir.path() / "ro" / name);
  ASSERT_TRUE(disk.make_read_only());
  std::filesystem::current_path(bbs.dir.path() / "ro");
  const int status = bbs.run({}, false);
  std::filesystem::current_path(bbs.dir.path());
  EXPECT_EQ(status, 0) << bbs.console.screen_text();
  EXPECT_NE(bbs.display().find("Description of Conf 2"), std::string::npos);
}

struct HeldFileCase {
  const char* name;
  const char* file;  // in the current directory
  const char* message;
};

class HeldFileTest : public ::testing::TestWithParam<HeldFileCase> {};

// Error 70 names the file another program holds; the menu stays as it was.
TEST_P(HeldFileTest, IsError70NamingThatFile) {
  Bbs bbs;
  add_conferences(bbs, 3);
  bbs.write_files();
  bbs.dir.write("$KESTO2.MSG", "bottom text\r\n");
  bbs.dir.write("C/PCB/GEN/CNFN", "the menu callers see now");
  LockHolder other_program("flock-ex", bbs.dir.path() / GetParam().file);
  ASSERT_TRUE(other_program.held());
  EXPECT_EQ(bbs.run({}, false), 1);
  std::string screen = bbs.console.screen_text();
  EXPECT_NE(screen.find(std::string(GetParam().message) + "\n >>>> PROGRAM ABORTED <<<<"), std::string::npos) << screen;
  EXPECT_EQ(count_of(screen, "CNFN FILE"), 0) << screen;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HeldFileTest,
    ::testing::Values(HeldFileCase{"Settings", "KESTO.CFG", "ERROR 70: ACCESS TO KESTO.CFG FILE DENIED; In Use!!"},
                      HeldFileCase{"Data", "KESTO.DAT", "ERROR 70: ACCESS TO KESTO.DAT FILE DENIED; In Use!!"},
                      HeldFileCase{"Networks", "KESTO.NET", "ERROR 70: ACCESS TO KESTO.NET FILE DENIED; In Use!!"},
                      HeldFileCase{"BottomText", "$KESTO2.MSG",
                                   "ERROR 70: ACCESS TO $KESTO2.MSG FILE DENIED; In Use!!"}),
    [](const ::testing::TestParamInfo<HeldFileCase>& p) { return std::string(p.param.name); });

TEST(ReportScreen, SortingRowsAreBlankedAfterTheSort) {
  Bbs bbs;
  add_conferences(bbs, 9);
  bbs.config.SortOrder = 2;
  bbs.config.CnfnPath.set("/dev/full");
  bbs.run();
  // Rows 17 to 19 now hold the disk-full messages.
  EXPECT_EQ(bbs.console.row_text(20), std::string(80, ' '));
  EXPECT_EQ(bbs.console.cell(20, 1).fg, 14);  // blanked in the sort's yellow
}

}  // namespace
}  // namespace kesto::report::testing
