// The update on a full disk (tmpfs, a file size limit) and on links planted
// under the names its shrink creates.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/file_size_limit.h"
#include "tests/support/tmpfs_mount.h"
#include "tests/update/pcboard_tree.h"

namespace kesto::testing {
namespace {

class Faults : public PcboardTree {
 protected:
  // The run stopped at the conference whose progress line starts so: no
  // "O.K" on it, the write error and its cause below, nothing after.
  void expect_stopped_at(const std::string& line, const std::string& next) {
    const int failed = row_starting(line);
    ASSERT_NE(failed, 0) << console_.screen_text();
    EXPECT_EQ(console_.row_text(failed).find("O.K"), std::string::npos) << console_.row_text(failed);
    EXPECT_EQ(console_.row_text(failed + 1).rfind("KESTO.DAT File WRITE Error!", 0), 0u);
    EXPECT_EQ(console_.row_text(failed + 2).rfind("writing KESTO.DAT: disk full (error 61)", 0), 0u);
    EXPECT_FALSE(screen_has(next));
  }
};

// Two pages: one for KESTO.CFG, one for 32 records and a part of the 33rd.
TEST_F(Faults, FullDiskStopsTheUpdateAtTheRecordThatDidNotFit) {
  cnames(listed(200));
  TmpfsMount disk(dir_.path() / "small", 2 * 4096);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs could be mounted here (" << disk.refusal() << ")";
  dir_.write("small/KESTO.CFG", config_bytes(kCnames));
  std::filesystem::current_path(dir_.path() / "small");

  auto outcome = run({"/R"});
  std::filesystem::current_path(dir_.path());

  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_FALSE(outcome.hand_over_to_report);
  std::string first_32;
  for (int i = 0; i < 32; ++i) first_32 += golden({.name = "Conf " + std::to_string(i)});
  EXPECT_TRUE(dir_.read("small/KESTO.DAT") == first_32) << dir_.read("small/KESTO.DAT").size() << " bytes";
  expect_stopped_at("CONF#  32 Conf 32", "CONF#  33");
  EXPECT_FALSE(screen_has("REORGANIZING"));
  EXPECT_GE(console_.bell_count(), 1);
}

// KESTO.DAT ends inside record 2; the disk fills while it is written whole:
// its torn bytes stay as they were, and the run stops there.
TEST_F(Faults, FullDiskOverATornLastRecordLeavesItsBytes) {
  cnames(listed(3));
  const std::string old = typed_records(2).substr(0, 126 + 63);
  dir_.write("KESTO.DAT", old);

  update::UpdateOutcome outcome;
  {
    FileSizeLimit disk(old.size() + 10);
    outcome = run();
  }

  EXPECT_EQ(outcome.exit_status, 1);
  ASSERT_EQ(data().size(), old.size());
  EXPECT_TRUE(data().substr(126) == old.substr(126));
  expect_stopped_at("CONF#   1 Conf 1", "CONF#   2");
}

struct PlantedLink {
  const char* case_name;
  const char* name;  // the scratch or backup name the link is planted under
};

class PlantedLinks : public PcboardTree, public ::testing::WithParamInterface<PlantedLink> {};

// A link planted under a name the shrink creates points outside the folder;
// what it points to must not come into being, and KESTO.DAT stays a file.
TEST_P(PlantedLinks, AreRemovedNeverFollowed) {
  const std::string old = typed_records(12);
  dir_.write("KESTO.DAT", old);
  cnames(listed(10));
  std::string pattern = (std::filesystem::temp_directory_path() / "kesto-outside-XXXXXX").string();
  const std::filesystem::path outside = ::mkdtemp(pattern.data());
  const auto target = outside / "written-through-the-link";
  std::filesystem::create_symlink(target, dir_.path() / GetParam().name);

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0) << console_.screen_text();
  EXPECT_FALSE(std::filesystem::exists(target));
  std::filesystem::remove_all(outside);
  EXPECT_FALSE(std::filesystem::is_symlink(dir_.path() / "KESTO.DAT"));
  EXPECT_TRUE(data() == old.substr(0, 10 * 126)) << data().size() << " bytes";
  EXPECT_TRUE(dir_.read("KESTO.BAK") == old);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir_.path() / "TEMPFILE")));
}

INSTANTIATE_TEST_SUITE_P(Names, PlantedLinks,
                         ::testing::Values(PlantedLink{"Tempfile", "TEMPFILE"}, PlantedLink{"Backup", "KESTO.BAK"}),
                         [](const auto& test) { return test.param.case_name; });

}  // namespace
}  // namespace kesto::testing
