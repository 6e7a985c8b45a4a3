// KESTO.DAT read ahead by a run that asks nobody: the write-back follows the
// file by name and length as a single change does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/data_file.h"
#include "shared/files/file_ops.h"
#include "tests/support/held_run.h"
#include "tests/support/in_place.h"
#include "tests/support/wine.h"

namespace kesto::testing {
namespace {

// Cut to three records in place before the write-back: nothing is written at
// or past the new end, and the file keeps its length.
TEST_F(HeldRun, AFileCutShortBeforeTheWriteBackIsNeverGrown) {
  DataFile file = open();
  change_some(file);
  cut_in_place(data(), 3 * kRecord);
  ASSERT_TRUE(file.write_back_run());
  EXPECT_EQ(dir.read("KESTO.DAT"), with_desc(kRecords[0], "Taken 1") + with_desc(kRecords[1], "Taken 2") + kRecords[2]);
  // The change left is told, once.
  EXPECT_EQ(file.take_dropped(), std::vector<std::uint32_t>{4});
  EXPECT_TRUE(file.take_dropped().empty());
  ASSERT_TRUE(file.close());
}

// A new file of three records renamed over KESTO.DAT (the update's shrink):
// the descriptions go to it, over what it holds now, and the old file keeps
// its bytes.
TEST_F(HeldRun, ChangesFollowANewFileRenamedOverTheName) {
  DataFile file = open();
  change_some(file);
  std::filesystem::create_hard_link(data(), dir.path() / "KESTO.BAK");
  dir.write("TEMPFILE", kRecords[0] + with_net(kRecords[1], 3) + kRecords[2]);
  // As the shrink renames it: on Windows a rename that leaves a file held
  // open to those holding it (NTFS's POSIX rename semantics).
  const Status renamed = rename_file(dir.path() / "TEMPFILE", data());
  if (!renamed)
    KESTO_SKIP_UNDER_WINE("refuses FileRenameInfoEx (invalid parameter), and MoveFileExW over an open file");
  ASSERT_TRUE(renamed) << describe(renamed.error());
  ASSERT_TRUE(file.write_back_run());
  EXPECT_EQ(dir.read("KESTO.DAT"),
            with_desc(kRecords[0], "Taken 1") + with_net(with_desc(kRecords[1], "Taken 2"), 3) + kRecords[2]);
  EXPECT_EQ(dir.read("KESTO.BAK"), kRecords[0] + kRecords[1] + kRecords[2] + kRecords[3] + kRecords[4]);
  // Conference 3 went with the old file: its change is told as left.
  EXPECT_EQ(file.take_dropped(), std::vector<std::uint32_t>{4});
}

}  // namespace
}  // namespace kesto::testing
