// --help and --version: the routine every program calls first, and each built
// program run for real in a folder that must stay exactly as it was.
#include "shared/program_info.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>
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

constexpr ProgramInfo::Item kArguments[] = {{"/X", "does the x"}};
constexpr ProgramInfo::Item kEnvironment[] = {{"KESTO_SAMPLE", "read by the sample"}};
constexpr ProgramInfo::Item kStatuses[] = {{"0", "done"}, {"1", "not done,\nas it happens"}};
constexpr ProgramInfo kSample = {
    .name = "kestox",
    .command_line = "[/X]",
    .purpose = "Does a sample's job.",
    .arguments = kArguments,
    .environment = kEnvironment,
    .exit_statuses = kStatuses,
};

std::optional<std::string> answer(std::vector<const char*> args) {
  args.insert(args.begin(), "kestox");
  std::ostringstream out;
  const std::optional<int> status = answer_info_request(kSample, static_cast<int>(args.size()), args.data(), out);
  if (!status) {
    EXPECT_EQ(out.str(), "");
    return std::nullopt;
  }
  EXPECT_EQ(*status, 0);
  return out.str();
}

TEST(ProgramInfo, VersionIsTheNameAndTheProjectsVersion) {
  EXPECT_EQ(answer({"--version"}), std::string("kestox ") + KESTO_VERSION + "\n");
}

TEST(ProgramInfo, HelpGivesTheCommandLineEnvironmentAndExitStatuses) {
  const std::string help = answer({"--help"}).value_or("");
  EXPECT_THAT(help, ::testing::StartsWith("Usage: kestox [/X]\nDoes a sample's job.\n"));
  EXPECT_THAT(help, HasSubstr("\nArguments:\n  /X  does the x\n"));
  EXPECT_THAT(help, HasSubstr("\nEnvironment:\n  KESTO_DRIVE_C  "));
  EXPECT_THAT(help, HasSubstr("\n  KESTO_SAMPLE   read by the sample\n"));
  EXPECT_THAT(help, HasSubstr("\n  COLORTERM      "));
  EXPECT_THAT(help, HasSubstr("\nExit status:\n  0  done\n  1  not done,\n     as it happens\n"));
}

TEST(ProgramInfo, EveryOtherCommandLineIsTheProgramsOwn) {
  for (const auto& args : std::vector<std::vector<const char*>>{{}, {"/?"}, {"/X"}, {"-5"}, {"20", "/x"}, {"-"}}) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    EXPECT_EQ(answer(args), std::nullopt);
  }
}

TEST(ProgramInfo, AnOptionTheProgramDoesNotTakeEndsWithTheUsageAndStatusTwo) {
  struct Case {
    std::vector<const char*> args;
    std::string refused;
  };
  for (const Case& c : std::vector<Case>{{{"-h"}, "-h"},
                                         {{"--HELP"}, "--HELP"},
                                         {{"--help=x"}, "--help=x"},
                                         {{"--versio"}, "--versio"},
                                         {{"--help", "--version"}, "--help"},
                                         {{"20", "--help"}, "--help"},
                                         {{"/X", "--frobnicate"}, "--frobnicate"},
                                         {{"--"}, "--"}}) {
    SCOPED_TRACE(c.refused);
    std::vector<const char*> args = c.args;
    args.insert(args.begin(), "kestox");
    std::ostringstream out, err;
    EXPECT_EQ(answer_info_request(kSample, static_cast<int>(args.size()), args.data(), out, err), 2);
    EXPECT_THAT(err.str(), ::testing::StartsWith("kestox: unknown option " + c.refused + "\nUsage: kestox [/X]\n"));
    EXPECT_EQ(out.str(), "");
  }
}

// Options of the program's own are its arguments whose names begin with
// "--"; the value after one that takes a value is the program's to judge.
constexpr ProgramInfo::Item kOptions[] = {{"--ansi OUT", "an export"}, {"--plain", "no colours"}, {"FILE", "the file"}};
constexpr ProgramInfo kWithOptions = {.name = "kestoy", .arguments = kOptions};

TEST(ProgramInfo, ItsOwnOptionsAndTheirValuesAreThePrograms) {
  const std::vector<const char*> args = {"kestoy", "--ansi", "--out.ans", "--plain", "FILE"};
  std::ostringstream out;
  EXPECT_EQ(answer_info_request(kWithOptions, static_cast<int>(args.size()), args.data(), out), std::nullopt);
  const std::vector<const char*> wrong = {"kestoy", "--ansi", "out.ans", "--ansi=x"};
  std::ostringstream err;
  EXPECT_EQ(answer_info_request(kWithOptions, static_cast<int>(wrong.size()), wrong.data(), out, err), 2);
  EXPECT_THAT(err.str(), ::testing::StartsWith("kestoy: unknown option --ansi=x\nUsage: kestoy"));
}

TEST(WrittenNote, NamesTheFileWithItsConferencesAndBytes) {
  testing::TempDir dir;
  const auto menu = dir.write("CNFN", std::string(3030, 'x'));
  EXPECT_EQ(written_note("kestor", "C:\\PCB\\GEN\\CNFN", 5, menu),
            "kestor: C:\\PCB\\GEN\\CNFN written (5 conferences, 3,030 bytes)");
  const auto one = dir.write("CNFN20", "x");
  EXPECT_EQ(written_note("kestor", "CNFN20", 1, one), "kestor: CNFN20 written (1 conference, 1 byte)");
  // A file that went away since is still named.
  EXPECT_EQ(written_note("kestor", "CNFN", 0, dir.path() / "gone"), "kestor: CNFN written (0 conferences)");
}

// ---- The real programs ----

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
