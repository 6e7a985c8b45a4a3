// A real program run from a nightly job: no terminal, its log read through a
// pipe, as cron mails it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "shared/config_record.h"
#include "tests/support/piped_program.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The display file's drive is not mapped: the error names the path in a line
// wider than the screen, which the log keeps whole, after what came before.
TEST(NightlyLog, AMessageWiderThanTheScreenIsOneLineInItsPlace) {
  TempDir dir;
  const auto config = ConfigRecord::defaults().encode();
  dir.write("KESTO.CFG", std::string(config.begin(), config.end()));
  dir.write("KESTO.DAT", golden({.name = "MAIN BOARD"}));
  const PipedRun run =
      PipedProgram{.program = std::string(KESTO_BIN_DIR) + "/kestor", .folder = dir.path(), .unset_env = {"KESTO_DRIVE_C"}}
          .run();
  EXPECT_NE(run.exit_status, 0);
  const std::string whole = "creating C:\\PCB\\GEN\\CNFN -> $KESTO_DRIVE_C/PCB/GEN/CNFN: KESTO_DRIVE_C is not set";
  ASSERT_GT(whole.size(), 80u);
  const auto at = run.out.find("\n" + whole + " (error 76)\n");
  ASSERT_NE(at, std::string::npos) << run.out;
  EXPECT_LT(run.out.find("ERROR 76: Path Not Found. Check Config Filenames!\n"), at) << run.out;
  EXPECT_EQ(run.out.find(whole.substr(0, 80) + "\n"), std::string::npos) << run.out;
  EXPECT_THAT(run.out, Not(HasSubstr("\nt (error 76)")));
  EXPECT_THAT(run.out.substr(at), HasSubstr(" >>>> PROGRAM ABORTED <<<<\n"));
}

}  // namespace
}  // namespace kesto::testing
