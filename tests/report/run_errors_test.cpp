// The run's screen and its ends on real failures: a missing folder, missing
// or short settings, too little memory, a damaged or missing data file. (A
// locked file, a full disk, a read-only disk: posix/held_and_full_test.cpp.)
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/report/report_harness.h"
#include "tests/support/scripted_run.h"

namespace kesto::report::testing {
namespace {

// The Bbs constructor makes only C/PCB/GEN, so the NOGEN folder set here is absent on disk. The
// run has to report that with both the DOS path and the real one, and must not create the folder
// to get past it.
TEST(ReportErrors, MissingDisplayFolderIsError76AndCreatesNoFile) {
  Bbs bbs;
  add_conferences(bbs, 3);
  bbs.config.CnfnPath.set("C:\\PCB\\NOGEN\\CNFN");
  EXPECT_EQ(bbs.run(), 1);
  std::string screen = ::kesto::testing::printed_text(bbs.console);
  const std::filesystem::path folder = bbs.dir.path() / "C" / "PCB" / "NOGEN";
  EXPECT_NE(
      screen.find(" Writing CNFN to => C:\\PCB\\NOGEN\\CNFN\n\nERROR 76: Path Not Found. Check Config Filenames!\n"
                  "creating C:\\PCB\\NOGEN\\CNFN -> " +
                  (folder / "CNFN").string() + ": the folder " + folder.string() +
                  " does not exist (error 76)\n >>>> PROGRAM ABORTED <<<<"),
      std::string::npos)
      << screen;
  EXPECT_FALSE(std::filesystem::exists(folder));
  // Pauses are added up by the scripted console, so the exact total is checked without the test
  // depending on a clock.
  EXPECT_DOUBLE_EQ(bbs.console.waited_seconds(), 4);
}

struct SettingsCase {
  const char* name;
  // An empty string is a different case from nullopt: the file exists but holds no bytes.
  std::optional<std::string> cfg;  // nullopt: no KESTO.CFG
};

class BadSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

// Passing false to run() keeps write_files() from putting valid settings over the case's bad ones.
// It also means KESTO.DAT is never made by the test, so finding one afterwards would mean that the
// run created it.
TEST_P(BadSettingsTest, EndWithTheReadMessageAndWriteNothing) {
  Bbs bbs;
  if (GetParam().cfg) bbs.dir.write("KESTO.CFG", *GetParam().cfg);
  EXPECT_EQ(bbs.run({}, false), 1);
  std::string screen = bbs.console.screen_text();
  EXPECT_NE(screen.find("Error Occured READing File: KESTO.CFG\n >>>> PROGRAM ABORTED <<<<"), std::string::npos)
      << screen;
  // The search is case-sensitive: the expected "Error Occured" does not count, while a numbered
  // "ERROR" report on top of it would.
  EXPECT_EQ(count_of(screen, "ERROR"), 0);
  EXPECT_EQ(bbs.console.bell_count(), 1);
  EXPECT_EQ(std::filesystem::exists(bbs.dir.path() / "KESTO.CFG"), GetParam().cfg.has_value());
  if (GetParam().cfg) {
    EXPECT_EQ(bbs.dir.read("KESTO.CFG"), *GetParam().cfg);
  }
  EXPECT_FALSE(std::filesystem::exists(bbs.dir.path() / "KESTO.DAT"));
  EXPECT_FALSE(std::filesystem::exists(bbs.display_path()));
}

INSTANTIATE_TEST_SUITE_P(Files, BadSettingsTest,
                         ::testing::Values(SettingsCase{"Missing", std::nullopt}, SettingsCase{"Empty", std::string()},
                                           SettingsCase{"Short", std::string(200, 'Y')}),
                         [](const ::testing::TestParamInfo<SettingsCase>& p) { return std::string(p.param.name); });

struct MemoryCase {
  const char* name;
  std::int16_t sort_order;
  // Bytes that the run is told are free, through ReportEnvironment::free_memory; the machine's
  // real memory plays no part.
  std::uint64_t free;
  const char* message;  // nullptr: the sort runs
};

class SortMemoryTest : public ::testing::TestWithParam<MemoryCase> {};

// One key is queued as a probe: a refused sort takes it before ending, while a run that goes
// through must leave it unread.
TEST_P(SortMemoryTest, RefusesATableThatDoesNotFit) {
  Bbs bbs;
  add_conferences(bbs, 5);
  bbs.config.SortOrder = GetParam().sort_order;
  bbs.free_memory = GetParam().free;
  bbs.console.push_keys("x");
  int status = bbs.run();
  std::string screen = bbs.console.screen_text();
  if (!GetParam().message) {
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bbs.console.keys_left(), 1u);
    return;
  }
  EXPECT_EQ(status, 1);
  EXPECT_NE(screen.find(std::string(GetParam().message) + "\n >>>> PROGRAM ABORTED <<<<"), std::string::npos) << screen;
  EXPECT_EQ(bbs.console.keys_left(), 0u);
  // The refusal comes before any menu file is left behind.
  EXPECT_FALSE(std::filesystem::exists(bbs.display_path()));
}

// With five conferences the limit for order 1 lies exactly between 79 and 80 bytes. Order 2 needs
// more, as 89 is still refused, and order 0 runs with 0. The two messages differ only in the case
// of "Operation", so each order must give its own.
INSTANTIATE_TEST_SUITE_P(
    Orders, SortMemoryTest,
    ::testing::Values(MemoryCase{"ByName", 1, 79, "Not enough Memory Available for this SORT Operation!!!"},
                      MemoryCase{"ByNameJustFits", 1, 80, nullptr},
                      MemoryCase{"ByNetwork", 2, 89, "Not enough Memory Available for this SORT OPERATION!!!"},
                      MemoryCase{"FileOrderNeedsNone", 0, 0, nullptr}),
    [](const ::testing::TestParamInfo<MemoryCase>& p) { return std::string(p.param.name); });

// No key is queued, so waiting for one must end by itself. SortOrder stays at its default, which
// has to be a sorting order for this to fail, since file order needs no memory.
TEST(ReportErrors, SortMemoryMessageEndsAlsoWhenNoKeyCanCome) {
  Bbs bbs;
  add_conferences(bbs, 5);
  bbs.free_memory = 0;
  EXPECT_EQ(bbs.run(), 1);
  EXPECT_NE(bbs.console.screen_text().find(" >>>> PROGRAM ABORTED <<<<"), std::string::npos);
}

// The same four conferences are run with and without 60 stray bytes after the last record. Both
// runs share the fixed epoch, so the menus can be compared whole.
TEST(ReportData, PartialLastRecordIsNotListed) {
  Bbs whole;
  add_conferences(whole, 4);
  ASSERT_EQ(whole.run(), 0);

  Bbs partial;
  add_conferences(partial, 4);
  partial.write_files();
  std::string dat = partial.dir.read("KESTO.DAT") + std::string(60, 'Z');
  partial.dir.write("KESTO.DAT", dat);
  // Writing the files again would replace the damaged KESTO.DAT with a whole one.
  ASSERT_EQ(partial.run({}, false), 0);
  EXPECT_EQ(partial.display(), whole.display());
  EXPECT_EQ(partial.dir.read("KESTO.DAT"), dat);  // the report only reads it
}

TEST(ReportData, MissingDataFileKeepsTheMenuAndCreatesNothing) {
  Bbs bbs;
  bbs.write_files();
  // write_files() has made valid settings and an empty KESTO.DAT; removing the latter leaves the
  // data file as the only thing missing.
  std::filesystem::remove(bbs.dir.path() / "KESTO.DAT");
  const std::string hand_made = "@X0F  The sysop's own menu \xB3 drawn by hand\r\n";
  bbs.dir.write("C/PCB/GEN/CNFN", hand_made);
  EXPECT_EQ(bbs.run({}, false), 1);
  std::string screen = bbs.console.screen_text();
  EXPECT_NE(screen.find("Error Occured OPENing File: KESTO.DAT\n >>>> PROGRAM ABORTED <<<<"), std::string::npos)
      << screen;
  EXPECT_EQ(count_of(screen, "ERROR"), 0) << screen;
  EXPECT_EQ(bbs.console.bell_count(), 1);
  EXPECT_FALSE(std::filesystem::exists(bbs.dir.path() / "KESTO.DAT"));
  EXPECT_EQ(bbs.display(), hand_made);
}

}  // namespace
}  // namespace kesto::report::testing
