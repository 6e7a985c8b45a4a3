/*
 * Checks the file operations on real files in a temp folder: asking for existence and length,
 * removing, renaming, and replacing a file's contents. The failures are tried beside the
 * successes, since callers go by the error number. A replacement gathers its text out of sight and
 * takes the name at commit, so the tests read the old file before that step and list the folder
 * afterwards to see that nothing is left over. NewFileAhead makes the new file beforehand and is
 * handed to FileReplacement::begin.
 */
#include "shared/files/file_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shared/files/output_file.h"
#include "tests/support/folder_names.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

using testing::folder_names;

// Output in a folder where no file of the suite is kept.
const SuiteInputs kNoInputs;

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

class FileOpsTest : public ::testing::Test {
 protected:
  // The tests use relative names, which reach these files because the temp folder is the current
  // one.
  void SetUp() override {
    dir_.write("KESTO.DAT", "12345");
    std::filesystem::create_directory("folder");
  }
  kesto::testing::TempDir dir_;
};

TEST_F(FileOpsTest, FileExistsOnlyForFiles) {
  EXPECT_TRUE(file_exists("KESTO.DAT"));
  EXPECT_FALSE(file_exists("folder"));
  EXPECT_FALSE(file_exists("TEMPFILE"));
  EXPECT_FALSE(file_exists(""));
}

TEST_F(FileOpsTest, FileLength) {
  EXPECT_EQ(*file_length("KESTO.DAT"), 5u);
  EXPECT_EQ(file_length("TEMPFILE").error().number, kFileNotFound);
  EXPECT_EQ(file_length("absent/TEMPFILE").error().number, kPathNotFound);
  // A folder is there but has no length to give, so it fails with another number than a missing
  // name does.
  EXPECT_EQ(file_length("folder").error().number, kPathFileAccessError);
}

TEST_F(FileOpsTest, RemoveFile) {
  ASSERT_TRUE(remove_file("KESTO.DAT"));
  EXPECT_FALSE(file_exists("KESTO.DAT"));
  EXPECT_EQ(remove_file("KESTO.DAT").error().number, kFileNotFound);
  EXPECT_EQ(remove_file("absent/KESTO.DAT").error().number, kPathNotFound);
  EXPECT_EQ(remove_file("folder").error().number, kPathFileAccessError);
}

TEST_F(FileOpsTest, RenameFile) {
  ASSERT_TRUE(rename_file("KESTO.DAT", "TEMPFILE"));
  EXPECT_EQ(dir_.read("TEMPFILE"), "12345");
  EXPECT_FALSE(file_exists("KESTO.DAT"));
  EXPECT_EQ(rename_file("KESTO.DAT", "OTHER").error().number, kFileNotFound);
  EXPECT_EQ(rename_file("TEMPFILE", "absent/OTHER").error().number, kPathNotFound);
}

TEST_F(FileOpsTest, RenameReplacesAnExistingFileInOneStep) {
  dir_.write("TEMPFILE", "new");
  ASSERT_TRUE(rename_file("TEMPFILE", "KESTO.DAT"));
  EXPECT_EQ(dir_.read("KESTO.DAT"), "new");
  EXPECT_FALSE(file_exists("TEMPFILE"));
  // A folder is not replaced by a file, and the failed rename must leave the source under its old
  // name, as the next line checks.
  EXPECT_EQ(rename_file("KESTO.DAT", "folder").error().number, kPathFileAccessError);
  EXPECT_EQ(dir_.read("KESTO.DAT"), "new");
}

TEST_F(FileOpsTest, FailedReplaceLeavesNothingBehind) {
  EXPECT_EQ(replace_file("absent/KESTO.DAT", bytes("x"), kNoInputs).error().number, kPathNotFound);
  // With something inside it, the folder could not be cleared away by a plain remove to make room
  // for the file.
  std::filesystem::create_directory("folder/inner");
  EXPECT_EQ(replace_file("folder", bytes("x"), kNoInputs).error().number, kPathFileAccessError);
  EXPECT_EQ(folder_names("."), (std::vector<std::string>{"KESTO.DAT", "folder"}));
  EXPECT_EQ(dir_.read("KESTO.DAT"), "12345");
}

TEST_F(FileOpsTest, ReplacementInPiecesShowsOnlyWhenCommitted) {
  {
    ErrorOr<FileReplacement> replacement = FileReplacement::begin("KESTO.DAT");
    ASSERT_TRUE(replacement);
    ASSERT_TRUE(replacement->write("new "));
    ASSERT_TRUE(replacement->write("contents"));
    EXPECT_EQ(dir_.read("KESTO.DAT"), "12345");
    ASSERT_TRUE(replacement->commit());
    // The replacement is finished once committed; a later write must fail and not reach the file
    // now in place.
    EXPECT_FALSE(replacement->write("more"));
  }
  EXPECT_EQ(dir_.read("KESTO.DAT"), "new contents");
  {
    // Goes out of scope without a commit, which must drop the half-written text and leave the file
    // as it was.
    ErrorOr<FileReplacement> dropped = FileReplacement::begin("KESTO.DAT");
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(dropped->write("half"));
  }
  EXPECT_EQ(dir_.read("KESTO.DAT"), "new contents");
  EXPECT_EQ(folder_names("."), (std::vector<std::string>{"KESTO.DAT", "folder"}));
}

// The new file made ahead is the replacement's own only in the folder it was
// made for; elsewhere the replacement makes its own.
TEST_F(FileOpsTest, NewFileMadeAheadServesOnlyItsOwnFolder) {
  // Far longer than the new text, so that any of the old contents left behind "menu" would show.
  dir_.write("folder/CNFN", std::string(4096, 'o'));
  {
    // The file made ahead belongs to "folder" while the target lies in the current folder. It must
    // go unused, and be gone from "folder" by the end of the block.
    ErrorOr<FileReplacement> replacement = FileReplacement::begin("KESTO.DAT", NewFileAhead::prepare("folder/CNFN"));
    ASSERT_TRUE(replacement);
    ASSERT_TRUE(replacement->write("elsewhere"));
    ASSERT_TRUE(replacement->commit());
  }
  EXPECT_EQ(dir_.read("KESTO.DAT"), "elsewhere");
  EXPECT_EQ(folder_names("folder"), std::vector<std::string>{"CNFN"});
  {
    ErrorOr<FileReplacement> replacement = FileReplacement::begin("folder/CNFN", NewFileAhead::prepare("folder/CNFN"));
    ASSERT_TRUE(replacement);
    ASSERT_TRUE(replacement->write("menu"));
    EXPECT_EQ(dir_.read("folder/CNFN"), std::string(4096, 'o'));
    ASSERT_TRUE(replacement->commit());
  }
  EXPECT_EQ(dir_.read("folder/CNFN"), "menu");
  NewFileAhead dropped = NewFileAhead::prepare("folder/CNFN");
  // dropped is still in scope here, so a file made ahead must not show in the folder even while it
  // is held.
  EXPECT_EQ(folder_names("folder"), std::vector<std::string>{"CNFN"});
}

}  // namespace
}  // namespace kesto
