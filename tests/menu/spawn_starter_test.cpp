// The menu's real starter on real processes: a program from the folder of the
// running executable (the tests', where the small helper programs are)
// started with each argument whole, waited for, its exit status and outcome
// line received.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menu/spawn_starter.h"
#include "tests/support/temp_dir.h"

namespace kesto::menu {
namespace {

using kesto::testing::TempDir;
using ::testing::StartsWith;

// The argument vector the child wrote, each argument ended by a NUL byte.
std::vector<std::string> arguments_written(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> args;
  for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
    args.push_back(bytes.substr(start, end - start));
  return args;
}

TEST(SpawnStarter, GivesEachArgumentWholeAndReceivesTheStatusAndTheOutcomeLine) {
  TempDir dir;
  const std::string line = "kestor: C:\\PCB\\GEN\\CNFN10 written (2 conferences, 1,234 bytes)";
  // Blanks, quotes and backslashes where a command line's parser would split
  // or take them.
  const std::vector<std::string> argv = {"kesto_started_child",
                                         (dir.path() / "argv.bin").string(),
                                         line,
                                         "3",
                                         "10",
                                         "two words",
                                         "say \"hi\"",
                                         "",
                                         "C:\\ends in\\",
                                         "a\\\\\"b\\\\",
                                         "\ttab\\\""};
  SpawnStarter starter;
  const ProgramOutcome outcome = starter.run(argv);
  EXPECT_EQ(outcome.kind, ProgramOutcome::Kind::kExited);
  EXPECT_EQ(outcome.value, 3);
  EXPECT_EQ(outcome.line, line);
  EXPECT_EQ(arguments_written(dir.path() / "argv.bin"), argv);
  EXPECT_EQ(outcome_message("kestor", outcome), line);
}

TEST(SpawnStarter, ACleanEndWithoutALineIsSaidWithNothing) {
  TempDir dir;
  SpawnStarter starter;
  const ProgramOutcome outcome = starter.run({"kesto_started_child", (dir.path() / "argv.bin").string(), "", "0"});
  EXPECT_EQ(outcome.kind, ProgramOutcome::Kind::kExited);
  EXPECT_EQ(outcome.value, 0);
  EXPECT_EQ(outcome.line, "");
  EXPECT_EQ(outcome_message("kestoc", outcome), std::nullopt);
  // A second run in the same menu gets a channel of its own.
  const ProgramOutcome again = starter.run({"kesto_started_child", (dir.path() / "again.bin").string(), "again", "1"});
  EXPECT_EQ(again.value, 1);
  EXPECT_EQ(again.line, "again");
}

// The line as the menu says it, whatever the program wrote before it and
// however its text mode ends it.
TEST(SpawnStarter, TheLastLineWrittenIsTheOutcome) {
  struct Case {
    const char* written;  // send_outcome adds the line end
    const char* said;
  };
  const Case cases[] = {{"first\nkestor: written", "kestor: written"},
                        {"kestou: ended\r", "kestou: ended"},
                        {"kestoc: saved\n\n", "kestoc: saved"}};
  TempDir dir;
  SpawnStarter starter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const ProgramOutcome outcome =
        starter.run({"kesto_started_child", (dir.path() / "argv.bin").string(), c.written, "0"});
    EXPECT_EQ(outcome.line, c.said);
  }
}

TEST(SpawnStarter, AProgramNotBesideTheMenuIsNotStartedAndSaysWhy) {
  SpawnStarter starter;
  const ProgramOutcome outcome = starter.run({"kesto_no_such_program"});
  EXPECT_EQ(outcome.kind, ProgramOutcome::Kind::kNotStarted);
  EXPECT_NE(outcome.value, 0);
  const auto message = outcome_message("kesto_no_such_program", outcome);
  ASSERT_TRUE(message);
  EXPECT_THAT(*message, StartsWith("Could not start kesto_no_such_program: "));
  EXPECT_GT(message->size(), std::string("Could not start kesto_no_such_program: ").size());
}

}  // namespace
}  // namespace kesto::menu
