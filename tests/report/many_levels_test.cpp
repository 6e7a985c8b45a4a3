// Several security levels' menus from one run: each file as the run for its
// level alone writes it, and one file that cannot be written stops no other.
// (A link in its place: posix/many_levels_link_test.cpp.)

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/report/many_levels.h"
#include "tests/support/scripted_run.h"

namespace kesto::report::testing {
namespace {

// Runs the report once for several levels and compares each file with the one a second board of
// the same config writes for that level alone, so the single-level run is the reference. Further
// tests put a folder where one file should go, take the levels from bbs.levels_variable, and pass
// lists that must be refused. The boards are filled by add_levelled_conferences before the run,
// and the expected counts follow from its levels, its hidden conference and its blank name.
struct LevelsCase {
  const char* name;
  int sort_order;
  const char* cnfn_path;
  int lines_per_screen;
};

class ManyLevelsTest : public ::testing::TestWithParam<LevelsCase> {};

TEST_P(ManyLevelsTest, EachFileIsTheRunOfItsLevelAlone) {
  Bbs bbs;
  bbs.config.SortOrder = static_cast<std::int16_t>(GetParam().sort_order);
  bbs.config.CnfnPath.set(GetParam().cnfn_path);
  bbs.config.LinesPerScreen = static_cast<std::int16_t>(GetParam().lines_per_screen);
  add_levelled_conferences(bbs);

  // The blanks around 50 must not spoil the list. --plain adds the file without a level, which
  // makes five menus from four levels.
  EXPECT_EQ(bbs.run({"--levels", "10,20, 50 ,100", "--plain"}), 0);

  const std::string path = GetParam().cnfn_path;
  // Keeps what follows the last backslash, so C:\PCB\GEN\CNFN.BBS gives CNFN.BBS and level 10 is
  // looked for in CNFN.BBS10.
  const std::string file = path.substr(path.rfind('\\') + 1);
  for (const char* level : {"10", "20", "50", "100"}) {
    const std::string name = file + level;
    EXPECT_EQ(bbs.display(name), written_alone(bbs.config, {level}, name)) << name;
  }
  EXPECT_EQ(bbs.display(file), written_alone(bbs.config, {}, file));
  // Level 10 lists the conferences of levels 5 and 10 only.
  const std::string ten = bbs.display(file + "10");
  // These two sit either side of the limit: Conf 7 is entry 1 with level 10, Conf 14 is entry 2
  // with level 15.
  EXPECT_NE(ten.find("Conf 7 "), std::string::npos);
  EXPECT_EQ(ten.find("Conf 14 "), std::string::npos);
  // Entry i has level 5 + 5i, and entries 3 (hidden) and 4 (blank name) are not listed. Level 50
  // admits entries 0 to 9, ten less two, so 8; level 20 admits 0 to 3 and loses only the hidden
  // one, so 3.
  EXPECT_EQ(bbs.console.outcome(), "kestor: 5 menus written: " + std::string(GetParam().cnfn_path) +
                                       " (22 conferences), " + file + "10 (2), " + file + "20 (3), " + file +
                                       "50 (8), " + file + "100 (18)");
}

INSTANTIATE_TEST_SUITE_P(Orders, ManyLevelsTest,
                         ::testing::Values(LevelsCase{"FileOrder", 0, "C:\\PCB\\GEN\\CNFN", 23},
                                           LevelsCase{"ByName", 1, "C:\\PCB\\GEN\\CNFN", 0},
                                           LevelsCase{"ByNetwork", 2, "C:\\PCB\\GEN\\CNFN", 8},
                                           // The level goes after the extension, as for one level.
                                           LevelsCase{"Extension", 1, "C:\\PCB\\GEN\\CNFN.BBS", 23}),
                         [](const auto& test) { return std::string(test.param.name); });

class BlockedLevelTest : public ::testing::TestWithParam<BlockedCase> {};

TEST_P(BlockedLevelTest, TheOtherLevelsAreWrittenAndTheRunFails) { expect_only_the_blocked_level_missing(GetParam()); }

// The helper removes any CNFN20 file before it calls the lambda, so the folder can take that name.
INSTANTIATE_TEST_SUITE_P(Blocks, BlockedLevelTest,
                         ::testing::Values(BlockedCase{
                             "AFolder", [](Bbs& bbs) { std::filesystem::create_directory(bbs.display_path("CNFN20")); },
                             "(error 75)"}),
                         [](const auto& test) { return std::string(test.param.name); });

// The levels kept in the environment serve a run with no argument; an
// argument always wins.
TEST(LevelsVariable, ARunWithNoArgumentWritesCnfnAndEachLevel) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {{}, {"CNFN", "CNFN10", "CNFN20"}}, {{"20"}, {"CNFN20"}}, {{"0"}, {"CNFN"}}, {{"--plain"}, {"CNFN"}},
      {{"--levels", "50"}, {"CNFN50"}},
  };
  for (const Case& c : cases) {
    Bbs bbs;
    add_levelled_conferences(bbs);
    bbs.levels_variable = "10,20";
    EXPECT_EQ(bbs.run(c.args), 0);
    std::vector<std::string> written;
    // Reading the whole folder also catches a menu that should not have been written. The
    // iterator's order is unspecified, hence the sort before comparing.
    for (const auto& entry : std::filesystem::directory_iterator(bbs.display_path().parent_path()))
      written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, c.written) << ::testing::PrintToString(c.args);
  }
}

TEST(LevelsCommandLine, ALevelBesideTheListIsRefusedAndNothingIsWritten) {
  // Besides the mixed form, a list with no value and one holding only a comma are refused too.
  // Status 2 sets these apart from the 1 of a run that fails while writing.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"20", "--levels", "10"}, {"--levels"}, {"--levels", ","}}) {
    Bbs bbs;
    add_levelled_conferences(bbs);
    EXPECT_EQ(bbs.run(args), 2) << ::testing::PrintToString(args);
    EXPECT_TRUE(std::filesystem::is_empty(bbs.display_path().parent_path()));
  }
}

}  // namespace
}  // namespace kesto::report::testing
