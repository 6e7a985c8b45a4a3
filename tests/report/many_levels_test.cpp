// Several security levels' menus from one run: each file as the run for its
// level alone writes it, and one file that cannot be written stops no other.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/report/report_harness.h"
#include "tests/support/scripted_run.h"

namespace kesto::report::testing {
namespace {

// Levels 5 to 120 in steps of 5, names out of order, some networks, one
// hidden conference and one blank name: every filter has work.
void add_levelled_conferences(Bbs& bbs) {
  for (int i = 0; i < 24; ++i) {
    ConfRecord r = conference("Conf " + std::to_string((i * 7) % 24), static_cast<std::int16_t>(i),
                              static_cast<std::int16_t>(i % 3));
    r.SecLevel = static_cast<std::int16_t>(5 + 5 * i);
    bbs.conferences.push_back(r);
  }
  bbs.conferences[3].ConfDesc.set("-kes hidden");
  bbs.conferences[4].ConfName.set("");
}

// The file `name` as a run of its own with `args` writes it.
std::string written_alone(const ConfigRecord& config, const std::vector<std::string>& args, const std::string& name) {
  Bbs alone;
  alone.config = config;
  add_levelled_conferences(alone);
  EXPECT_EQ(alone.run(args), 0);
  return alone.display(name);
}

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

  EXPECT_EQ(bbs.run({"--levels", "10,20, 50 ,100", "--plain"}), 0);

  const std::string path = GetParam().cnfn_path;
  const std::string file = path.substr(path.rfind('\\') + 1);
  for (const char* level : {"10", "20", "50", "100"}) {
    const std::string name = file + level;
    EXPECT_EQ(bbs.display(name), written_alone(bbs.config, {level}, name)) << name;
  }
  EXPECT_EQ(bbs.display(file), written_alone(bbs.config, {}, file));
  // Level 10 lists the conferences of levels 5 and 10 only.
  const std::string ten = bbs.display(file + "10");
  EXPECT_NE(ten.find("Conf 7 "), std::string::npos);
  EXPECT_EQ(ten.find("Conf 14 "), std::string::npos);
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

struct BlockedCase {
  const char* name;
  // Makes CNFN20 a file no menu may be written to.
  void (*block)(Bbs& bbs);
  const char* why;
};

class BlockedLevelTest : public ::testing::TestWithParam<BlockedCase> {};

TEST_P(BlockedLevelTest, TheOtherLevelsAreWrittenAndTheRunFails) {
  Bbs bbs;
  add_levelled_conferences(bbs);
  bbs.dir.write("C/PCB/GEN/CNFN20", "");
  std::filesystem::remove(bbs.display_path("CNFN20"));
  GetParam().block(bbs);

  // The blocked file last: its messages stay on the screen.
  EXPECT_EQ(bbs.run({"--levels", "10,50,20"}), 1);

  EXPECT_EQ(bbs.display("CNFN10"), written_alone(bbs.config, {"10"}, "CNFN10"));
  EXPECT_EQ(bbs.display("CNFN50"), written_alone(bbs.config, {"50"}, "CNFN50"));
  const std::string screen = ::kesto::testing::printed_text(bbs.console);
  EXPECT_NE(screen.find(" >>>> C:\\PCB\\GEN\\CNFN20 NOT WRITTEN <<<<"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("PROGRAM ABORTED"), std::string::npos) << screen;
  const std::string& outcome = bbs.console.outcome();
  EXPECT_EQ(outcome.rfind("kestor: 2 of 3 menus written: C:\\PCB\\GEN\\CNFN10 (2 conferences), CNFN50 (8); "
                          "CNFN20 not written: ",
                          0),
            0u)
      << outcome;
  EXPECT_NE(outcome.find(GetParam().why), std::string::npos) << outcome;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockedLevelTest,
    ::testing::Values(
        BlockedCase{"AFolder", [](Bbs& bbs) { std::filesystem::create_directory(bbs.display_path("CNFN20")); },
                    "(error 75)"},
        // A link to the data file: the output rule keeps it.
        BlockedCase{"LinkToTheDataFile",
                    [](Bbs& bbs) { std::filesystem::create_symlink(bbs.dir.path() / "KESTO.DAT", bbs.display_path("CNFN20")); },
                    "overwrite KESTO.DAT"}),
    [](const auto& test) { return std::string(test.param.name); });

// The levels kept in the environment serve a run with no argument; an
// argument always wins.
TEST(LevelsVariable, ARunWithNoArgumentWritesCnfnAndEachLevel) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {{}, {"CNFN", "CNFN10", "CNFN20"}},
      {{"20"}, {"CNFN20"}},
      {{"0"}, {"CNFN"}},
      {{"--plain"}, {"CNFN"}},
      {{"--levels", "50"}, {"CNFN50"}},
  };
  for (const Case& c : cases) {
    Bbs bbs;
    add_levelled_conferences(bbs);
    bbs.levels_variable = "10,20";
    EXPECT_EQ(bbs.run(c.args), 0);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(bbs.display_path().parent_path()))
      written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, c.written) << ::testing::PrintToString(c.args);
  }
}

TEST(LevelsCommandLine, ALevelBesideTheListIsRefusedAndNothingIsWritten) {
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
