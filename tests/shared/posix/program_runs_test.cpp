// The real programs asked for their help and version, and given an option
// they do not take, in a folder of their own: the answer, the status, and
// nothing in the folder changed.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kesto_version.h"
#include "tests/support/piped_program.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

using ::testing::HasSubstr;


// Everything below a folder: each file's bytes and time, each folder's name.
using FolderState = std::map<std::string, std::string>;

FolderState state_of(const std::filesystem::path& folder) {
  FolderState state;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    if (!entry.is_regular_file()) {
      state[name] = "folder";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    state[name] = std::string(std::istreambuf_iterator<char>(in), {}) + " @" +
                  std::to_string(entry.last_write_time().time_since_epoch().count());
  }
  return state;
}

struct ProgramRun {
  int status = -1;
  std::string out;
};

// The program in `folder`, standard input at its end, output to a pipe.
ProgramRun run_program(const std::string& program, const std::string& argument, const std::filesystem::path& folder) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::dup2(pipe_fds[1], 1);
    ::close(pipe_fds[0]);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::setenv("KESTO_DRIVE_C", (folder / "C").c_str(), 1);
    ::execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  ProgramRun result;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    result.out.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class InfoRequest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    program_ = std::string(KESTO_BIN_DIR) + "/" + GetParam();
    if (!std::filesystem::exists(program_)) GTEST_SKIP() << GetParam() << " is not built yet";
  }

  // Runs the program with `argument` in an empty folder and in a copy of the
  // sample BBS (settings, CNAMES, an existing menu); nothing may change.
  void expect_untouched(const std::string& argument, const std::string& want_start) {
    testing::TempDir empty, bbs;
    std::filesystem::copy(std::filesystem::path(KESTO_SOURCE_DIR) / "examples" / "bbs", bbs.path(),
                          std::filesystem::copy_options::recursive);
    bbs.write("KESTO.DAT", std::string(126, ' '));
    bbs.write("C/PCB/GEN/CNFN", "the menu callers see now\r\n");
    for (const auto* dir : {&empty, &bbs}) {
      SCOPED_TRACE(dir == &empty ? "empty folder" : "sample BBS");
      const FolderState before = state_of(dir->path());
      const ProgramRun result = run_program(program_, argument, dir->path());
      EXPECT_EQ(result.status, 0);
      EXPECT_THAT(result.out, ::testing::StartsWith(want_start));
      EXPECT_EQ(state_of(dir->path()), before);
    }
  }

  std::string program_;
};

TEST_P(InfoRequest, HelpLeavesTheFolderAsItWas) { expect_untouched("--help", "Usage: " + GetParam()); }

TEST_P(InfoRequest, VersionLeavesTheFolderAsItWas) {
  expect_untouched("--version", GetParam() + " " + KESTO_VERSION + "\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, InfoRequest,
                         ::testing::Values("kesto", "kestoc", "kestoe", "kestou", "kestor", "kestodm", "kestov"),
                         [](const auto& param_info) { return param_info.param; });

// Each program with an option it does not take, in an empty folder: the
// usage on standard error, status 2, nothing opened or created.
struct RefusedOption {
  const char* program;
  std::vector<std::string> args;
};

class UnknownOption : public ::testing::TestWithParam<RefusedOption> {};

TEST_P(UnknownOption, EndsWithTheUsageAndCreatesNothing) {
  const RefusedOption& c = GetParam();
  const std::filesystem::path program = std::filesystem::path(KESTO_BIN_DIR) / c.program;
  if (!std::filesystem::exists(program)) GTEST_SKIP() << c.program << " is not built";
  testing::TempDir empty;
  const testing::PipedRun run = testing::PipedProgram{.program = program, .args = c.args, .folder = empty.path()}.run();
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_THAT(run.err, HasSubstr(std::string(c.program) + ": unknown option "));
  EXPECT_THAT(run.err, HasSubstr("\nUsage: " + std::string(c.program)));
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, UnknownOption,
    ::testing::Values(RefusedOption{"kesto", {"--frobnicate"}}, RefusedOption{"kestoc", {"-h"}},
                      RefusedOption{"kestoe", {"--versio"}}, RefusedOption{"kestou", {"-h"}},
                      RefusedOption{"kestou", {"/R", "--frobnicate"}}, RefusedOption{"kestor", {"--help=x"}},
                      RefusedOption{"kestor", {"-5", "-h"}}, RefusedOption{"kestodm", {"/A", "--auto"}},
                      RefusedOption{"kestov", {"--date", "01-02-27", "--frobnicate", "CNFN"}}),
    [](const auto& test) {
      std::string name = test.param.program;
      for (const std::string& arg : test.param.args)
        for (char ch : arg) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

}  // namespace
}  // namespace kesto
