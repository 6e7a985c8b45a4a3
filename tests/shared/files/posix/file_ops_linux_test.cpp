// Replacements and backups with what only Linux has here: modes, links,
// a process killed part way.
#include "shared/files/file_ops.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
  void SetUp() override {
    dir_.write("KESTO.DAT", "12345");
    std::filesystem::create_directory("folder");
  }
  kesto::testing::TempDir dir_;
};
TEST_F(FileOpsTest, ReplaceFileSwapsInTheWholeNewFile) {
  ::chmod("KESTO.DAT", 0640);
  ASSERT_TRUE(replace_file("KESTO.DAT", bytes("new contents"), kNoInputs));
  EXPECT_EQ(dir_.read("KESTO.DAT"), "new contents");
  EXPECT_EQ(folder_names("."), (std::vector<std::string>{"KESTO.DAT", "folder"}));
  struct stat st {};
  ASSERT_EQ(::stat("KESTO.DAT", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  ASSERT_TRUE(replace_file("KESTO.NET", bytes(""), kNoInputs));
  EXPECT_TRUE(file_exists("KESTO.NET"));
  EXPECT_EQ(*file_length("KESTO.NET"), 0u);
}

// A save killed part way (here by the file-size limit, as a full quota or a
// kill would) leaves no new file: it had no name yet. Where the file system
// gives new files names from the start, the next save of that file removes a
// killed one's. A new file of a process still running is its own and stays.
TEST_F(FileOpsTest, NextReplaceRemovesTheNewFileOfAKilledSave) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    (void)replace_file("KESTO.NET", std::vector<std::uint8_t>(64 * 1024, 'n'), kNoInputs);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  // Its new file had no name yet, or the one the next save removes.
  const std::string killed = "KESTO.NET." + std::to_string(child) + "-0.new";
  if (!file_exists(killed)) {
    EXPECT_EQ(folder_names("."), (std::vector<std::string>{"KESTO.DAT", "folder"}));
  }
  dir_.write(killed, "a killed save's");
  const std::string running = "KESTO.NET." + std::to_string(::getpid()) + "-7.new";
  dir_.write(running, "a save under way");
  dir_.write("KESTO.NET.1x-0.new", "not of our naming");

  ASSERT_TRUE(replace_file("KESTO.NET", bytes("names"), kNoInputs));

  EXPECT_EQ(dir_.read("KESTO.NET"), "names");
  std::vector<std::string> kept{"KESTO.DAT", "KESTO.NET", "KESTO.NET.1x-0.new", running, "folder"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(folder_names("."), kept);
}

TEST_F(FileOpsTest, SameFileThroughAnyNameOrLink) {
  ASSERT_EQ(::link("KESTO.DAT", "folder/CNFN"), 0);
  ::symlink("../KESTO.DAT", "folder/menu");
  dir_.write("KESTO.NET", "12345");
  EXPECT_TRUE(same_file("KESTO.DAT", "folder/CNFN"));
  EXPECT_TRUE(same_file("folder/menu", "KESTO.DAT"));
  EXPECT_TRUE(same_file("folder/../KESTO.DAT", std::filesystem::absolute("KESTO.DAT")));
  EXPECT_FALSE(same_file("KESTO.DAT", "KESTO.NET"));  // equal contents, two files
  EXPECT_FALSE(same_file("KESTO.DAT", "TEMPFILE"));
  EXPECT_TRUE(same_file("folder/../TEMPFILE", "TEMPFILE"));  // neither there yet: one place
  EXPECT_FALSE(same_file("TEMPFILE", "folder/TEMPFILE"));
}

TEST_F(FileOpsTest, BackupIsASecondNameOfTheOldFile) {
  ASSERT_TRUE(keep_backup("KESTO.DAT", "KESTO.BAK"));
  ASSERT_TRUE(replace_file("KESTO.DAT", bytes("shrunk"), kNoInputs));
  EXPECT_EQ(dir_.read("KESTO.BAK"), "12345");
  struct stat st {};
  ASSERT_EQ(::stat("KESTO.BAK", &st), 0);
  EXPECT_EQ(st.st_nlink, 1u);  // the old file, now only under the backup's name

  dir_.write("KESTO.DAT", "second generation");
  ASSERT_TRUE(keep_backup("KESTO.DAT", "KESTO.BAK"));
  EXPECT_EQ(dir_.read("KESTO.BAK"), "second generation");
}

TEST_F(FileOpsTest, BackupNeverFollowsAPlantedLink) {
  kesto::testing::TempDir outside;  // becomes the current folder; go back
  const auto target = outside.path() / "planted";
  std::filesystem::current_path(dir_.path());
  std::filesystem::create_symlink(target, "KESTO.BAK");
  ASSERT_TRUE(keep_backup("KESTO.DAT", "KESTO.BAK"));
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::is_symlink("KESTO.BAK"));
  EXPECT_EQ(dir_.read("KESTO.BAK"), "12345");
}

TEST_F(FileOpsTest, FailuresSayWhatAndWhich) {
  Status removed = remove_file("absent");
  ASSERT_FALSE(removed);
  EXPECT_EQ(describe(removed.error()), "removing absent: No such file or directory (error 53)");
  EXPECT_EQ(describe(removed.error().about(FileOperation::kOpen, "C:\\ABSENT")),
            "opening C:\\ABSENT -> " + (dir_.path() / "absent").string() + ": No such file or directory (error 53)");
  EXPECT_EQ(describe(Error::share().about(FileOperation::kOpen, "C:\\PCB\\CNAMES")),
            "opening C:\\PCB\\CNAMES: in use by another program (error 70)");
  EXPECT_EQ(describe(Error{kOutOfMemory}), "out of memory (error 7)");
}

}  // namespace
}  // namespace kesto
