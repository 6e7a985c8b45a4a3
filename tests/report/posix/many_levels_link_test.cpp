// Several security levels' menus from one run, one level's file a link to
// the data file: the output rule keeps the data file, and no other level is
// stopped.
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/report/many_levels.h"

namespace kesto::report::testing {
namespace {

TEST(BlockedLevel, ALinkToTheDataFileIsKeptAndTheOtherLevelsAreWritten) {
  expect_only_the_blocked_level_missing(
      {"LinkToTheDataFile",
       [](Bbs& bbs) { std::filesystem::create_symlink(bbs.dir.path() / "KESTO.DAT", bbs.display_path("CNFN20")); },
       "overwrite KESTO.DAT"});
}

}  // namespace
}  // namespace kesto::report::testing
