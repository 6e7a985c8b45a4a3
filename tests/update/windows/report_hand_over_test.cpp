// kestou /R on Windows: kestor.exe from kestou's own folder, started with the
// report's arguments, its exit status taken. The kestou is this test
// executable copied to a folder of its own, run again for the one disabled
// test below, beside a stand-in kestor.exe that writes down its arguments.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shared/console/outcome_channel.h"
#include "shared/program_start.h"
#include "tests/support/temp_dir.h"
#include "update/report_hand_over.h"

namespace kesto::update {
namespace {

namespace fs = std::filesystem;

// kestou's side, run only by the test below: hands the arguments it was
// given after its own over to kestor, and tells how kestor ended.
TEST(ReportHandOver, DISABLED_KestouStartsTheReportBesideIt) {
  const std::vector<std::string> args = ::testing::internal::GetArgvs();
  const std::vector<std::string> report_args(args.begin() + 3, args.end());
  const ReportRun report = run_report_program(report_args);
  send_outcome(report.ran ? "status " + std::to_string(report.exit_status) : report.failure);
}

TEST(ReportHandOver, StartsKestorBesideKestouWithTheReportsArguments) {
  kesto::testing::TempDir dir;
  wchar_t self[MAX_PATH] = {};
  ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  std::error_code error;
  const auto stand_in = program_beside_self("kesto_started_child", error);
  ASSERT_TRUE(stand_in) << error.message();
  fs::copy_file(self, dir.path() / "kestou.exe");
  fs::copy_file(*stand_in, dir.path() / "kestor.exe");
  const std::string written = (dir.path() / "args.bin").string();

  const ProgramEnd kestou =
      run_program(dir.path() / "kestou.exe",
                  {"kestou", "--gtest_also_run_disabled_tests",
                   "--gtest_filter=ReportHandOver.DISABLED_KestouStartsTheReportBesideIt", written, "", "7"},
                  {.outcome_variable = kOutcomeChannelVariable});

  ASSERT_EQ(kestou.kind, ProgramEnd::Kind::kExited);
  EXPECT_EQ(kestou.line, "status 7");
  std::ifstream in(written, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes, "kestor" + std::string(1, '\0') + written + std::string(1, '\0') + std::string(1, '\0') + "7" +
                       std::string(1, '\0'));
}

TEST(ReportHandOver, AMissingKestorIsSaidWithItsPath) {
  std::error_code error;
  const auto kestor = program_beside_self("kestor", error);
  ASSERT_TRUE(kestor);
  ASSERT_FALSE(fs::exists(*kestor)) << "a kestor.exe among the tests";
  const ReportRun report = run_report_program();
  EXPECT_FALSE(report.ran);
  const std::u8string path = kestor->u8string();
  EXPECT_EQ(report.failure.rfind(
                "KESTOU: could not start the report program " + std::string(path.begin(), path.end()) + ": ", 0),
            0u)
      << report.failure;
}

}  // namespace
}  // namespace kesto::update
