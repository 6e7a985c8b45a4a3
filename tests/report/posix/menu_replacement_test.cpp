// The menu callers see is replaced only by a whole new one: a full disk, a
// killed run leave the old menu; its permissions and a sysop's link to it
// stay; the new file holds no room past its end.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/report/menu_safety.h"
#include "tests/support/scripted_run.h"
#include "tests/support/tmpfs_mount.h"

namespace kesto::report::testing {
namespace {

using ::kesto::testing::printed_text;
using ::kesto::testing::TmpfsMount;

// The old menu is replaced only by a whole new one.
TEST(MenuReplacement, AFullDiskLeavesTheOldMenuByteForByte) {
  Bbs bbs;
  add_conferences(bbs, 3000);  // far more than the disk holds
  TmpfsMount disk(bbs.display_path().parent_path(), 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs could be mounted here (" << disk.refusal() << ")";
  bbs.dir.write("C/PCB/GEN/CNFN", kOldMenu);

  EXPECT_EQ(bbs.run(), 1);

  const std::string screen = printed_text(bbs.console);
  EXPECT_NE(screen.find("ERROR: #  61  Occured...\nwriting C:\\PCB\\GEN\\CNFN -> " + bbs.display_path().string() +
                        ": No space left on device (error 61)\n >>>> PROGRAM ABORTED <<<<"),
            std::string::npos)
      << screen;
  EXPECT_EQ(bbs.display(), kOldMenu);
  EXPECT_EQ(names_in(bbs.display_path().parent_path()), std::vector<std::string>{"CNFN"});
}

TEST(MenuReplacement, AWholeNewMenuReplacesTheOldOneWithItsPermissions) {
  Bbs bbs;
  add_conferences(bbs, 3);
  bbs.dir.write("C/PCB/GEN/CNFN", kOldMenu);
  std::filesystem::permissions(bbs.display_path(), std::filesystem::perms(0640));
  ASSERT_EQ(bbs.run(), 0);
  EXPECT_NE(bbs.display().find("Description of Conf 2"), std::string::npos);
  EXPECT_EQ(std::filesystem::status(bbs.display_path()).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(names_in(bbs.display_path().parent_path()), std::vector<std::string>{"CNFN"});
}

// A sorted menu's new file gets room for as much as the old menu while the
// sort runs; what the new menu does not fill is given back.
TEST(MenuReplacement, ASortedMenuOverALongerOneHoldsNoRoomPastItsEnd) {
  Bbs bbs;
  bbs.config.SortOrder = 1;
  add_conferences(bbs, 40);
  bbs.dir.write("C/PCB/GEN/CNFN", std::string(std::size_t{1} << 20, 'x'));
  ASSERT_EQ(bbs.run(), 0) << bbs.console.screen_text();
  const std::string menu = bbs.display();
  EXPECT_NE(menu.find("Description of Conf 39"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(bbs.display_path().c_str(), &st), 0);
  EXPECT_EQ(static_cast<std::size_t>(st.st_size), menu.size());
  constexpr std::size_t kPage = 64 * 1024;  // the largest block a file system here rounds to
  EXPECT_LE(static_cast<std::size_t>(st.st_blocks) * 512, (menu.size() + kPage - 1) / kPage * kPage);
  EXPECT_EQ(names_in(bbs.display_path().parent_path()), std::vector<std::string>{"CNFN"});
}

// A sysop's link to where the BBS shows the menu stays a link.
TEST(MenuReplacement, ADisplayFileThatIsALinkGetsTheNewMenuAtItsTarget) {
  Bbs bbs;
  add_conferences(bbs, 3);
  const auto target = bbs.dir.write("pcboard/CNFN", kOldMenu);
  std::filesystem::create_symlink(target, bbs.display_path());
  ASSERT_EQ(bbs.run(), 0) << bbs.console.screen_text();
  EXPECT_TRUE(std::filesystem::is_symlink(bbs.display_path()));
  EXPECT_NE(bbs.dir.read("pcboard/CNFN").find("Description of Conf 2"), std::string::npos);
  EXPECT_EQ(names_in(target.parent_path()), std::vector<std::string>{"CNFN"});
}

// The real kestor, killed with SIGKILL while it writes a large menu.
TEST(MenuReplacement, AKilledRunLeavesTheOldMenuAndNoPartialFile) {
  Bbs bbs;
  bbs.config.SortOrder = 0;
  bbs.write_files();
  std::string dat;
  const auto record = conference("Conference").encode();
  for (int i = 0; i < 60000; ++i) dat.append(record.begin(), record.end());
  bbs.dir.write("KESTO.DAT", dat);
  bbs.dir.write("C/PCB/GEN/CNFN", kOldMenu);
  const std::filesystem::path folder = bbs.display_path().parent_path();

  const std::string kestor = std::string(KESTO_BIN_DIR) + "/kestor";
  const std::string drive = "KESTO_DRIVE_C=" + (bbs.dir.path() / "C").string();
  char* argv[] = {const_cast<char*>(kestor.c_str()), nullptr};
  char* envp[] = {const_cast<char*>(drive.c_str()), const_cast<char*>("TERM=dumb"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, kestor.c_str(), &actions, nullptr, argv, envp), 0);
  posix_spawn_file_actions_destroy(&actions);

  // In the middle: once a new file is open beside the old menu.
  bool writing = false;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!writing && std::chrono::steady_clock::now() < give_up) {
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
      std::error_code link_ec;
      const std::string open_file = std::filesystem::read_symlink(fd.path(), link_ec).string();
      if (open_file.starts_with(folder.string() + "/") && open_file != bbs.display_path().string()) writing = true;
    }
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(writing) << "the new menu was never seen open";
  ASSERT_TRUE(WIFSIGNALED(status)) << "kestor ended before it was killed";

  EXPECT_EQ(bbs.display(), kOldMenu);
  // The new file had no name yet; where the file system gives it one at once,
  // the next run removes it.
  const std::string killed = "CNFN." + std::to_string(pid) + "-0.new";
  for (const std::string& name : names_in(folder)) EXPECT_TRUE(name == "CNFN" || name == killed) << name;
  ASSERT_EQ(bbs.run({}, false), 0);
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"CNFN"});
}

}  // namespace
}  // namespace kesto::report::testing
