// The real kesto with its keys in a pipe, as a set-up script feeds it: each
// program it starts reads its own answers from the same pipe.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/golden_files.h"
#include "tests/support/piped_program.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

// C starts kestoc, which takes the title and twelve Enters and saves with S;
// then the menu reads X and ends.
TEST(KestoPiped, TheStartedProgramReadsItsAnswersAndTheMenuTheKeyAfterThem) {
  TempDir dir;
  const PipedRun run = PipedProgram{.program = std::string(KESTO_BIN_DIR) + "/kesto",
                                    .input = "cMy BBS\r" + std::string(12, '\r') + "Sx",
                                    .folder = dir.path()}
                           .run();
  EXPECT_EQ(run.exit_status, 0) << run.out;
  std::string expected = default_config_bytes();
  expected.replace(0, 77, std::string(35, ' ') + "My BBS" + std::string(36, ' '));
  EXPECT_EQ(dir.read("KESTO.CFG"), expected) << run.out;
  EXPECT_THAT(run.out, Not(HasSubstr("kestou")));
}

// The line typed after the menu's C, ended by LF as a shell's printf writes
// it, is kestoc's title; its "u" starts no update.
TEST(KestoPiped, ALineForTheStartedProgramIsNotTakenAsTheMenusKeys) {
  TempDir dir;
  const PipedRun run =
      PipedProgram{.program = std::string(KESTO_BIN_DIR) + "/kesto", .input = "cuser\nx", .folder = dir.path()}.run();
  EXPECT_THAT(run.out, ContainsRegex("\n=> +user\n"));
  EXPECT_THAT(run.out, Not(HasSubstr("kestou")));
}

}  // namespace
}  // namespace kesto::testing

namespace kesto::testing {
namespace {

// The sample board with KESTO_LEVELS set: U updates it, and R with an empty
// answer to the level question writes the plain menu and each level's.
TEST(KestoPiped, ReportWithAnEmptyLevelWritesEveryLevelOfKestoLevels) {
  TempDir dir;
  std::filesystem::copy(std::filesystem::path(KESTO_SOURCE_DIR) / "examples" / "bbs", dir.path(),
                        std::filesystem::copy_options::recursive);
  const PipedRun run = PipedProgram{.program = std::string(KESTO_BIN_DIR) + "/kesto",
                                    .input = "ur\rx",
                                    .folder = dir.path(),
                                    .set_env = {{"KESTO_DRIVE_C", (dir.path() / "C").string()},
                                                {"KESTO_LEVELS", "10,100"},
                                                {"SOURCE_DATE_EPOCH", "1766500000"}}}
                           .run();
  EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
  for (const char* menu : {"CNFN", "CNFN10", "CNFN100"})
    EXPECT_FALSE(dir.read(std::string("C/PCB/GEN/") + menu).empty()) << menu << "\n" << run.out;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "C/PCB/GEN/CNFN20"));
  // A level given wins over the list.
  const PipedRun one = PipedProgram{.program = std::string(KESTO_BIN_DIR) + "/kesto",
                                    .input = "r20\rx",
                                    .folder = dir.path(),
                                    .set_env = {{"KESTO_DRIVE_C", (dir.path() / "C").string()},
                                                {"KESTO_LEVELS", "10,100"}}}
                           .run();
  EXPECT_EQ(one.exit_status, 0) << one.out << one.err;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "C/PCB/GEN/CNFN20"));
}

}  // namespace
}  // namespace kesto::testing
