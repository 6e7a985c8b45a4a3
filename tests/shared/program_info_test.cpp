// --help and --version: the routine every program calls first, and the note
// of a written file.
#include "shared/program_info.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kesto_version.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

using ::testing::HasSubstr;

constexpr ProgramInfo::Item kArguments[] = {{"/X", "does the x"}};
constexpr ProgramInfo::Item kEnvironment[] = {{"KESTO_SAMPLE", "read by the sample"}};
// The line break inside the second text checks that a continued line is indented to the column
// where the text began, five blanks in.
constexpr ProgramInfo::Item kStatuses[] = {{"0", "done"}, {"1", "not done,\nas it happens"}};
constexpr ProgramInfo kSample = {
    .name = "kestox",
    .command_line = "[/X]",
    .purpose = "Does a sample's job.",
    .arguments = kArguments,
    .environment = kEnvironment,
    .exit_statuses = kStatuses,
};

// Puts the program's name in front, as in a real argv, and returns the text printed. No value
// means the program should carry on with its own work, in which case nothing may have been
// printed. An answer must have status 0, so refused options are tested without this helper.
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
  // If no answer came, the empty string makes the expectations below fail instead of an empty
  // optional being dereferenced.
  const std::string help = answer({"--help"}).value_or("");
  EXPECT_THAT(help, ::testing::StartsWith("Usage: kestox [/X]\nDoes a sample's job.\n"));
  EXPECT_THAT(help, HasSubstr("\nArguments:\n  /X  does the x\n"));
  EXPECT_THAT(help, HasSubstr("\nEnvironment:\n  KESTO_DRIVE_C  "));
  // Texts line up two blanks after the longest name: KESTO_DRIVE_C has 13 characters, so the 12 of
  // KESTO_SAMPLE are followed by three.
  EXPECT_THAT(help, HasSubstr("\n  KESTO_SAMPLE   read by the sample\n"));
  EXPECT_THAT(help, HasSubstr("\n  KESTO_SOUND    \"off\": no tones and no bell\n"));
  EXPECT_THAT(help, HasSubstr("\nExit status:\n  0  done\n  1  not done,\n     as it happens\n"));
}

TEST(ProgramInfo, EveryOtherCommandLineIsTheProgramsOwn) {
  // A single dash, alone or before a digit, is left to the program, as are arguments beginning
  // with a slash and an empty command line.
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
  // --help and --version count only as the sole argument. With "20" before it or "--version" after
  // it, --help is refused like an unknown option, and the match is exact in case and spelling.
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
    // Separate streams show that the refusal goes to the error stream and leaves standard output
    // empty, so redirected output gets no usage text.
    std::ostringstream out, err;
    EXPECT_EQ(answer_info_request(kSample, static_cast<int>(args.size()), args.data(), out, err), 2);
    EXPECT_THAT(err.str(), ::testing::StartsWith("kestox: unknown option " + c.refused + "\nUsage: kestox [/X]\n"));
    EXPECT_EQ(out.str(), "");
  }
}

// Options of the program's own are its arguments whose names begin with
// "--"; the value after one that takes a value is the program's to judge.
constexpr ProgramInfo::Item kOptions[] = {{"--ansi OUT", "an export"}, {"--plain", "no colours"}, {"FILE", "the file"}};
// The word after --ansi in its item name marks an option that takes a value; --plain has none, and
// FILE is no option because it lacks the dashes.
constexpr ProgramInfo kWithOptions = {.name = "kestoy", .arguments = kOptions};

TEST(ProgramInfo, ItsOwnOptionsAndTheirValuesAreThePrograms) {
  // "--out.ans" stands where the value of --ansi belongs, so it is passed over and not refused,
  // despite its dashes.
  const std::vector<const char*> args = {"kestoy", "--ansi", "--out.ans", "--plain", "FILE"};
  std::ostringstream out;
  EXPECT_EQ(answer_info_request(kWithOptions, static_cast<int>(args.size()), args.data(), out), std::nullopt);
  // Here "out.ans" is taken as the value, and "--ansi=x" is then refused: a value has to be an
  // argument of its own, not joined by an equals sign.
  const std::vector<const char*> wrong = {"kestoy", "--ansi", "out.ans", "--ansi=x"};
  std::ostringstream err;
  EXPECT_EQ(answer_info_request(kWithOptions, static_cast<int>(wrong.size()), wrong.data(), out, err), 2);
  EXPECT_THAT(err.str(), ::testing::StartsWith("kestoy: unknown option --ansi=x\nUsage: kestoy"));
}

TEST(WrittenNote, NamesTheFileWithItsConferencesAndBytes) {
  testing::TempDir dir;
  // A size of four digits is needed to show the comma that groups thousands.
  const auto menu = dir.write("CNFN", std::string(3030, 'x'));
  // The name is printed as given, while the size is measured from the file passed last, so the two
  // may be different paths to one file.
  EXPECT_EQ(written_note("kestor", "C:\\PCB\\GEN\\CNFN", 5, menu),
            "kestor: C:\\PCB\\GEN\\CNFN written (5 conferences, 3,030 bytes)");
  // One conference and one byte check both singular forms.
  const auto one = dir.write("CNFN20", "x");
  EXPECT_EQ(written_note("kestor", "CNFN20", 1, one), "kestor: CNFN20 written (1 conference, 1 byte)");
  // A file that went away since is still named.
  EXPECT_EQ(written_note("kestor", "CNFN", 0, dir.path() / "gone"), "kestor: CNFN written (0 conferences)");
}

}  // namespace
}  // namespace kesto
