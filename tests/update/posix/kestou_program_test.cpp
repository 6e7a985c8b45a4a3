// The kestou executable run unattended (no terminal, standard input at its
// end) and handing over to the report program.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kesto_version.h"
#include "tests/support/temp_dir.h"
#include "tests/update/pcboard_tree.h"

extern char** environ;

namespace kesto::testing {
namespace {

struct Finished {
  int exit_status = -1;
  std::string log;
  std::string errors;
};

// Runs a program in the current folder with standard input at its end.
Finished run_program(const std::filesystem::path& exe, const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "out.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "err.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  Finished done;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    done.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  done.log = read_file("out.log");
  done.errors = read_file("err.log");
  return done;
}

const std::filesystem::path kKestou = std::filesystem::path(KESTO_BIN_DIR) / "kestou";

class Unattended : public ::testing::Test {
 protected:
  Unattended() {
    dir_.write("KESTO.CFG", config_bytes("CNAMES"));
    dir_.write("CNAMES", cnames_text({{.name = "Main Board"}, {.name = "Echo", .echo = "-1"}}));
  }
  TempDir dir_;
};

TEST_F(Unattended, CompletedRunEndsWithZeroAndAReadableLog) {
  auto done = run_program(kKestou, {});
  EXPECT_EQ(done.exit_status, 0) << done.log << done.errors;
  EXPECT_EQ(done.log.find('\x1b'), std::string::npos);
  EXPECT_NE(done.log.find("CONF#   0 Main Board     Scr:  0 Blt:  0 Dir:  0 Dor:  0 Msg:   0  Sec:  0 O.K\n"),
            std::string::npos)
      << done.log;
  EXPECT_NE(done.log.find("CONF#   1 Echo"), std::string::npos);
  EXPECT_EQ(dir_.read("KESTO.DAT").size(), 2u * 126);
}

TEST_F(Unattended, MissingConfigurationEndsAtTheEndOfInputWithAFailure) {
  std::filesystem::remove(dir_.path() / "KESTO.CFG");
  auto done = run_program(kKestou, {"/R"});
  EXPECT_NE(done.exit_status, 0);
  EXPECT_NE(done.log.find("KESTOU: Error! No ConFiGuration File Found..."), std::string::npos) << done.log;
}

TEST_F(Unattended, SlashRHandsOverToTheReportBesideItWithAnEmptyCommandLine) {
  const auto bin = dir_.path() / "bin";
  std::filesystem::create_directory(bin);
  std::filesystem::copy_file(kKestou, bin / "kestou");
  // Stands in for the report: notes its arguments and the files it was given open.
  dir_.write("bin/kestor",
             "#!/bin/sh\necho \"args=$#\" > handed.txt\n"
             "for f in /proc/$$/fd/*; do readlink \"$f\"; done >> handed.txt\nexit 0\n");
  std::filesystem::permissions(bin / "kestor", std::filesystem::perms::owner_all);

  auto done = run_program(bin / "kestou", {"/r"});

  EXPECT_EQ(done.exit_status, 0) << done.errors << dir_.read("handed.txt");
  const std::string handed = dir_.read("handed.txt");
  EXPECT_EQ(handed.rfind("args=0\n", 0), 0u) << handed;
  EXPECT_EQ(handed.find("KESTO.DAT"), std::string::npos) << handed;
  EXPECT_EQ(handed.find("CNAMES"), std::string::npos) << handed;
  EXPECT_EQ(dir_.read("KESTO.DAT").size(), 2u * 126);
}

// A nightly job sees a failed update or report in the exit status and on
// standard error, and each run's log begins with a line of its own.
// The report's options go to it as given; the update itself never sees them.
TEST_F(Unattended, SlashRHandsTheLevelsOnToTheReport) {
  const auto bin = dir_.path() / "bin";
  std::filesystem::create_directory(bin);
  std::filesystem::copy_file(kKestou, bin / "kestou");
  dir_.write("bin/kestor", "#!/bin/sh\nprintf '%s|' \"$@\" > handed.txt\nexit 0\n");
  std::filesystem::permissions(bin / "kestor", std::filesystem::perms::owner_all);

  auto done = run_program(bin / "kestou", {"--levels", "10, 20", "/R", "--plain"});

  EXPECT_EQ(done.exit_status, 0) << done.log << done.errors;
  EXPECT_EQ(dir_.read("handed.txt"), "--levels|10, 20|--plain|");
  EXPECT_EQ(dir_.read("KESTO.DAT").size(), 2u * 126);
}

// Without /R there is nobody to hand the levels to: refused before anything
// is opened.
TEST_F(Unattended, LevelsWithoutSlashRAreRefused) {
  auto done = run_program(kKestou, {"--levels", "10"});
  EXPECT_EQ(done.exit_status, 2);
  EXPECT_NE(done.errors.find("give /R too"), std::string::npos) << done.errors;
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "KESTO.DAT"));
}

TEST_F(Unattended, FailedUpdateThenReportEndsNonZeroWithTheErrorsOnStandardError) {
  std::filesystem::remove(dir_.path() / "CNAMES");
  auto done = run_program(kKestou, {"/R"});
  EXPECT_NE(done.exit_status, 0);
  EXPECT_NE(done.errors.find("kestou: CNAMES File Could NOT be OPENed!\n"
                             "kestou: opening CNAMES: No such file or directory (error 53)\n"),
            std::string::npos)
      << done.errors;
  // The report ran after it, and failed too: its drive is not set.
  EXPECT_NE(done.errors.find("kestor: ERROR 76: Path Not Found. Check Config Filenames!\n"), std::string::npos)
      << done.errors;
  const std::string folder = " in " + dir_.path().string() + "\n";
  EXPECT_EQ(done.log.rfind(std::string("kestou ") + KESTO_VERSION + " at ", 0), 0u) << done.log;
  EXPECT_NE(done.log.find(folder), std::string::npos) << done.log;
  EXPECT_NE(done.log.find(std::string("\nkestor ") + KESTO_VERSION + " at "), std::string::npos) << done.log;
}

TEST_F(Unattended, AFailedReportIsTheRunsFailure) {
  const auto bin = dir_.path() / "bin";
  std::filesystem::create_directory(bin);
  std::filesystem::copy_file(kKestou, bin / "kestou");
  dir_.write("bin/kestor", "#!/bin/sh\nexit 5\n");
  std::filesystem::permissions(bin / "kestor", std::filesystem::perms::owner_all);
  EXPECT_EQ(run_program(bin / "kestou", {"/R"}).exit_status, 5);
  EXPECT_EQ(run_program(bin / "kestou", {}).exit_status, 0);
}

TEST_F(Unattended, MissingReportProgramIsSaidAndFails) {
  const auto bin = dir_.path() / "bin";
  std::filesystem::create_directory(bin);
  std::filesystem::copy_file(kKestou, bin / "kestou");
  auto done = run_program(bin / "kestou", {"/R"});
  EXPECT_NE(done.exit_status, 0);
  EXPECT_NE(done.log.find("KESTOU: could not start the report program"), std::string::npos) << done.log << done.errors;
  EXPECT_NE(done.errors.find("kestou: KESTOU: could not start the report program"), std::string::npos) << done.errors;
}

TEST_F(Unattended, ShrinkScreenShowsEachOfItsLinesOnceInTheLog) {
  dir_.write("KESTO.DAT", std::string(3 * 126, 'A'));
  auto done = run_program(kKestou, {});
  EXPECT_EQ(done.exit_status, 0) << done.log << done.errors;
  const std::string counts = "Previous Data Conferences= 3  NOW= 2";
  const auto first = done.log.find(counts);
  ASSERT_NE(first, std::string::npos) << done.log;
  EXPECT_EQ(done.log.find(counts, first + 1), std::string::npos) << done.log;
  const auto reorganizing = done.log.find("REORGANIZING KESTO.DAT FILE (Fewer CNAMES Conferences)");
  EXPECT_LT(reorganizing, first) << done.log;
  EXPECT_EQ(dir_.read("KESTO.DAT").size(), 2u * 126);
}

// The suite's nightly job on the sample BBS: kestou /R brings KESTO.DAT into
// line with its CNAMES and the real kestor writes the display file.
TEST(SampleBbs, UpdateThenReportWritesTheMenu) {
  TempDir dir;
  std::filesystem::copy(std::filesystem::path(KESTO_SOURCE_DIR) / "examples" / "bbs", dir.path(),
                        std::filesystem::copy_options::recursive);
  ::setenv("KESTO_DRIVE_C", (dir.path() / "C").c_str(), 1);
  ::setenv("SOURCE_DATE_EPOCH", "1766500000", 1);  // 2025-12-23 14:26:40 UTC

  auto done = run_program(kKestou, {"/R"});

  EXPECT_EQ(done.exit_status, 0) << done.log << done.errors;
  EXPECT_EQ(dir.read("KESTO.DAT").size(), 5u * 126);
  EXPECT_NE(done.log.find("CONF#   4 Adventure Game"), std::string::npos) << done.log;
  EXPECT_NE(done.log.find(" Writing CNFN to => C:\\PCB\\GEN\\CNFN"), std::string::npos) << done.log;
  const std::string menu = dir.read("C/PCB/GEN/CNFN");
  EXPECT_EQ(menu.rfind("@X07@CLS@@POFF@@X0F\xDA", 0), 0u);
  EXPECT_NE(menu.find("Updated: 12/23/25 "), std::string::npos);
  EXPECT_NE(menu.find("at: 14:26 PM "), std::string::npos);
  // Names as stored: cut to 13 characters.
  for (const char* name : {"Main Board", "Sysop Lounge", "Programming", "Ham Radio", "Adventure Gam"})
    EXPECT_NE(menu.find(name), std::string::npos) << name;
  // The paging end code, then the sample's $KESTO2.MSG.
  EXPECT_NE(menu.find("@PON@\r\n@X0E Join a conference with J and its number.\r\n"), std::string::npos);

  // The nightly job of a board with levels: every level's menu from the
  // same run, each as the report alone writes it.
  auto levels = run_program(kKestou, {"/R", "--levels", "10,100"});
  EXPECT_EQ(levels.exit_status, 0) << levels.log << levels.errors;
  for (const char* level : {"10", "100"}) {
    const std::string written = dir.read(std::string("C/PCB/GEN/CNFN") + level);
    std::filesystem::remove(dir.path() / "C/PCB/GEN" / (std::string("CNFN") + level));
    EXPECT_EQ(run_program(std::filesystem::path(KESTO_BIN_DIR) / "kestor", {level}).exit_status, 0);
    EXPECT_EQ(written, dir.read(std::string("C/PCB/GEN/CNFN") + level)) << level;
  }
}

}  // namespace
}  // namespace kesto::testing
