// Each start-up failure of the update names the file as the settings give
// it, the host path it led to and the cause, on the line after the message.
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/host_words.h"
#include "tests/support/scripted_run.h"
#include "tests/update/pcboard_tree.h"

namespace kesto::testing {
namespace {

// One setting of KESTO_DRIVE_C and the text the update must print for it. In each case CNAMES
// cannot be reached, for a different reason.
struct DriveCase {
  const char* name;
  // KESTO_DRIVE_C, below the test's folder; nullptr: not set.
  const char* drive;
  // After "opening C:\PCB\MAIN\CNAMES -> "; {dir} is the test's folder, "/"
  // the host's separator.
  const char* context;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }

class CnamesOnDrive : public PcboardTree, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(CnamesOnDrive, NameThePathsAndTheCause) {
  // Written below the drive folder "c" of the fixture. The paths set further down lead elsewhere,
  // so the file exists but is not found.
  cnames({{.name = "Main Board"}});
  const std::string dir = dir_.path().string();
  dir_.write("a-file", "x");
  Environment env;
  // An empty drive still sets the variable, to the test's folder itself; only nullptr leaves it
  // unset.
  if (GetParam().drive) env["KESTO_DRIVE_C"] = (dir_.path() / GetParam().drive).string();
  paths_ = paths_for(env);

  auto outcome = run();

  EXPECT_NE(outcome.exit_status, 0);
  std::string context = GetParam().context;
  // Done before {dir} is filled in, so the folder's own path stays as the host spells it.
  for (char& c : context)
    if (c == '/') c = static_cast<char>(std::filesystem::path::preferred_separator);
  for (std::size_t at = context.find("{dir}"); at != std::string::npos; at = context.find("{dir}"))
    context.replace(at, 5, dir);
  const std::string screen = printed_text(console_);
  // The line ends on both sides pin the context to the line right after the message, with nothing
  // following the error number.
  EXPECT_NE(screen.find("CNAMES File Could NOT be OPENed!\nopening C:\\PCB\\MAIN\\CNAMES -> " + context + "\n"),
            std::string::npos)
      << screen;
}

INSTANTIATE_TEST_SUITE_P(
    Drives, CnamesOnDrive,
    ::testing::Values(
        DriveCase{"Unset", nullptr, "$KESTO_DRIVE_C/PCB/MAIN/CNAMES: KESTO_DRIVE_C is not set (error 76)"},
        DriveCase{"MissingFolder", "absent",
                  "{dir}/absent/PCB/MAIN/CNAMES: KESTO_DRIVE_C names {dir}/absent, which does not exist (error 76)"},
        DriveCase{"AFile", "a-file",
                  "{dir}/a-file/PCB/MAIN/CNAMES: KESTO_DRIVE_C names {dir}/a-file, which is not a folder (error 76)"},
        DriveCase{"NoCnamesThere", "", "{dir}/PCB/MAIN/CNAMES: the folder {dir}/PCB does not exist (error 76)"}),
    kesto::testing::CaseName());

using FailureMessages = PcboardTree;

TEST_F(FailureMessages, MissingSettingsNameTheFolderLookedIn) {
  // The fixture's constructor has already written this file.
  std::filesystem::remove(dir_.path() / "KESTO.CFG");
  auto outcome = run();
  EXPECT_NE(outcome.exit_status, 0);
  EXPECT_EQ(console_.text_at(12, 25, 45), "KESTOU: Error! No ConFiGuration File Found...");
  // The leading line end shows that the path starts a line of its own.
  EXPECT_NE(printed_text(console_).find("\nKESTO.CFG -> " + (dir_.path() / "KESTO.CFG").string() + ": " +
                                        std::string(kMissingFileWords) + " (error 53)\n"),
            std::string::npos)
      << console_.screen_text();
}

}  // namespace
}  // namespace kesto::testing
