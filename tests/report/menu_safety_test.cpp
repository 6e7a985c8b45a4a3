// The menu callers see is never lost: a display file over one of the suite's
// inputs is refused, and a run that fails or is killed leaves the old menu.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/report/report_harness.h"
#include "tests/support/scripted_run.h"
#include "tests/support/tmpfs_mount.h"

namespace kesto::report::testing {
namespace {

using ::kesto::testing::printed_text;
using ::kesto::testing::TmpfsMount;

constexpr const char* kOldMenu = "@X0F  The menu callers see now \xB3 drawn by hand\r\n";

// Every file below the folder with its bytes.
std::map<std::string, std::string> files_below(const kesto::testing::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), dir.path()).string()] = dir.read(entry.path());
  return files;
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

void add_conferences(Bbs& bbs, int count) {
  for (int i = 0; i < count; ++i) bbs.conferences.push_back(conference("Conf " + std::to_string(i), 1));
}

struct InputCase {
  const char* name;
  const char* cnfn_path;
  const char* label;       // as the message names the file
  bool hard_link = false;  // C:\PCB\GEN\CNFN made a second name of CNAMES
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class OverwriteTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(OverwriteTest, IsRefusedBeforeAnythingIsWritten) {
  Bbs bbs;
  add_conferences(bbs, 5);
  bbs.config.CnfnPath.set(GetParam().cnfn_path);
  bbs.write_files();
  bbs.dir.write("C/PCB/MAIN/CNAMES", "Main Board\r\n");
  bbs.dir.write("$KESTO1.MSG", "top text\r\n");
  bbs.dir.write("$KESTO2.MSG", "bottom text\r\n");
  if (GetParam().hard_link) std::filesystem::create_hard_link(bbs.dir.path() / "C/PCB/MAIN/CNAMES", bbs.display_path());
  const auto before = files_below(bbs.dir);

  EXPECT_EQ(bbs.run({}, false), 1);

  const std::string screen = printed_text(bbs.console);
  EXPECT_NE(screen.find("ERROR: CNFN FILE WOULD OVERWRITE " + std::string(GetParam().label) +
                        "! Check Config Filenames!\n" + GetParam().cnfn_path + " -> "),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("; nothing was written\n >>>> PROGRAM ABORTED <<<<"), std::string::npos) << screen;
  EXPECT_EQ(files_below(bbs.dir), before);
}

INSTANTIATE_TEST_SUITE_P(Inputs, OverwriteTest,
                         ::testing::Values(InputCase{"Cnames", "C:\\PCB\\MAIN\\CNAMES", "CNAMES"},
                                           InputCase{"CnamesInOtherCase", "c:\\pcb\\main\\cnames", "CNAMES"},
                                           InputCase{"CnamesUnderASecondName", "C:\\PCB\\GEN\\CNFN", "CNAMES", true},
                                           InputCase{"Settings", "KESTO.CFG", "KESTO.CFG"},
                                           InputCase{"Networks", "KESTO.NET", "KESTO.NET"},
                                           InputCase{"Conferences", "KESTO.DAT", "KESTO.DAT"},
                                           InputCase{"ConferencesBeforeTheLastShrink", "KESTO.BAK", "KESTO.BAK"},
                                           InputCase{"TopText", "$KESTO1.MSG", "$KESTO1.MSG"},
                                           InputCase{"BottomText", "$KESTO2.MSG", "$KESTO2.MSG"}),
                         kesto::testing::CaseName());

// A display file replaces only a display file: a path that leads to one of
// PCBoard's own files, or to a binary file, is refused before anything is
// written; an old menu, with its colour codes or ANSI sequences, is replaced.
struct ReplacedCase {
  const char* name;
  const char* cnfn_path;
  const char* host;  // below drive C:
  std::string old_bytes;
  const char* refused = nullptr;  // what the file is, when it is no menu
};
void PrintTo(const ReplacedCase& c, std::ostream* os) { *os << c.name; }

class ReplacedFileTest : public ::testing::TestWithParam<ReplacedCase> {};

TEST_P(ReplacedFileTest, OnlyAnOldMenuIsReplaced) {
  const ReplacedCase& c = GetParam();
  Bbs bbs;
  add_conferences(bbs, 5);
  bbs.config.CnfnPath.set(c.cnfn_path);
  bbs.write_files();
  bbs.dir.write(std::filesystem::path("C") / c.host, c.old_bytes);
  const auto before = files_below(bbs.dir);

  const int status = bbs.run({}, false);

  const std::string screen = printed_text(bbs.console);
  if (c.refused) {
    EXPECT_EQ(status, 1);
    const std::string host = (bbs.dir.path() / "C" / c.host).string();
    const std::string name = std::filesystem::path(c.host).filename().string();
    EXPECT_NE(
        screen.find("ERROR: CNFN FILE WOULD OVERWRITE " + name + "! Check Config Filenames!\n" + c.cnfn_path + " -> " +
                    host + ": this is " + c.refused + "; nothing was written\n >>>> PROGRAM ABORTED <<<<"),
        std::string::npos)
        << screen;
    EXPECT_EQ(files_below(bbs.dir), before);
  } else {
    EXPECT_EQ(status, 0) << screen;
    const std::string menu = bbs.dir.read(std::filesystem::path("C") / c.host);
    EXPECT_EQ(menu.rfind("@X07@CLS@@POFF@", 0), 0u);
    EXPECT_NE(menu.find("Description of Conf 4"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplacedFileTest,
    ::testing::Values(ReplacedCase{"PcboardSettings", "C:\\PCB\\PCBOARD.DAT", "PCB/PCBOARD.DAT",
                                   "*** PCBoard Version 15.0\r\n", "PCBOARD.DAT, one of PCBoard's own files"},
                      ReplacedCase{"PcboardSettingsInOtherCase", "c:\\pcb\\pcboard.dat", "PCB/PCBOARD.DAT", "",
                                   "PCBOARD.DAT, one of PCBoard's own files"},
                      ReplacedCase{"UserBase", "C:\\PCB\\MAIN\\USERS", "PCB/MAIN/USERS", "SYSOP",
                                   "USERS, one of PCBoard's own files"},
                      ReplacedCase{"MessageBase", "C:\\PCB\\MAIN\\MSGS", "PCB/MAIN/MSGS",
                                   std::string("\x00\x00\x80\x84\x01\x00", 6) + std::string(122, ' '),
                                   "MSGS, a binary file and no display file"},
                      ReplacedCase{"OldMenu", "C:\\PCB\\GEN\\CNFN", "PCB/GEN/CNFN", kOldMenu},
                      ReplacedCase{"AnsiMenu", "C:\\PCB\\GEN\\CNFN", "PCB/GEN/CNFN",
                                   "\x1b[2J\x1b[1;37;44m Conferences \x1b[0m\r\n\xC9\xCD\xBB\x0C\r\n\x1a"},
                      ReplacedCase{"EmptyFile", "C:\\PCB\\GEN\\CNFN", "PCB/GEN/CNFN", ""}),
    kesto::testing::CaseName());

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
