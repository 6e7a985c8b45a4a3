// Outputs on Windows: replaced in one step or not at all, never over an input
// by any name, scratch files made new, DOS paths under a Windows folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shared/files/dos_path.h"
#include "shared/files/file_ops.h"
#include "shared/files/output_file.h"
#include "shared/files/record_file.h"
#include "tests/support/dos_paths.h"
#include "tests/support/folder_names.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace kesto {
namespace {

using testing::folder_names;

// A program that keeps CNFN open (a node showing the menu) without sharing
// its deletion: the new menu cannot take its name meanwhile, a share
// violation. The old one stays whole, no new file is left beside it, and the
// next run replaces it.
TEST(Replacement, ANewFileThatCannotTakeTheNameLeavesTheOldFileAsItWas) {
  testing::TempDir dir;
  dir.write("CNFN", "old menu");
  HANDLE node =
      ::CreateFileW(L"CNFN", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(node, INVALID_HANDLE_VALUE);
  {
    ErrorOr<OutputFile> output = OutputFile::open("CNFN", SuiteInputs{});
    ASSERT_TRUE(output) << describe(output.error());
    ASSERT_TRUE(output->write("new menu"));
    Status committed = output->commit();
    ASSERT_FALSE(committed);
    // In use by another program: the update program's retries apply.
    EXPECT_TRUE(committed.error().share_violation) << describe(committed.error());
    EXPECT_EQ(committed.error().operation, FileOperation::kRename);
  }
  EXPECT_EQ(dir.read("CNFN"), "old menu");
  EXPECT_EQ(folder_names("."), std::vector<std::string>{"CNFN"});
  ::CloseHandle(node);
  ASSERT_TRUE(replace_file("CNFN", std::vector<std::uint8_t>{'n', 'e', 'w'}, SuiteInputs{}));
  EXPECT_EQ(dir.read("CNFN"), "new");
  EXPECT_EQ(folder_names("."), std::vector<std::string>{"CNFN"});
}

// A file the sysop made read-only is not replaced: permission denied, the
// file as it was, nothing left beside it.
TEST(Replacement, AReadOnlyFileIsNotReplaced) {
  KESTO_SKIP_UNDER_WINE("renames over a file with the read-only attribute");
  testing::TempDir dir;
  dir.write("CNFN", "kept menu");
  ASSERT_TRUE(::SetFileAttributesW(L"CNFN", FILE_ATTRIBUTE_READONLY));
  Status replaced = replace_file("CNFN", std::vector<std::uint8_t>{'n', 'e', 'w'}, SuiteInputs{});
  ::SetFileAttributesW(L"CNFN", FILE_ATTRIBUTE_NORMAL);
  ASSERT_FALSE(replaced);
  EXPECT_EQ(replaced.error().number, kPermissionDenied) << describe(replaced.error());
  EXPECT_EQ(dir.read("CNFN"), "kept menu");
  EXPECT_EQ(folder_names("."), std::vector<std::string>{"CNFN"});
}

// The NUL device takes the output straight: nothing is made beside it, in
// any folder.
TEST(Replacement, ADeviceTakesTheOutputStraight) {
  testing::TempDir dir;
  for (const char* device : {"NUL", "nul", "folder\\..\\NUL"}) {
    ASSERT_TRUE(replace_file(device, std::vector<std::uint8_t>(70000, 'x'), SuiteInputs{})) << device;
  }
  EXPECT_TRUE(folder_names(".").empty());
}

// KESTO.DAT is an input under every name that leads to it: another letter
// case, a detour through a folder, a second name (a hard link).
TEST(Replacement, NoOutputOverAnInputByAnyName) {
  testing::TempDir dir;
  dir.write("KESTO.DAT", "records");
  std::filesystem::create_directory("folder");
  ASSERT_TRUE(::CreateHardLinkW(L"folder\\MENU.ANS", L"KESTO.DAT", nullptr)) << ::GetLastError();
  DosPaths paths = testing::paths_for({});
  const SuiteInputs inputs(paths, "");
  for (const char* name : {"KESTO.DAT", "kesto.dat", "folder\\..\\Kesto.Dat", "folder\\MENU.ANS"}) {
    ErrorOr<OutputFile> output = OutputFile::open(name, inputs);
    ASSERT_FALSE(output) << name;
    EXPECT_EQ(output.error().number, kPermissionDenied) << name;
    EXPECT_FALSE(output.error().share_violation) << name;
  }
  EXPECT_EQ(dir.read("KESTO.DAT"), "records");
  EXPECT_EQ(folder_names("."), (std::vector<std::string>{"KESTO.DAT", "folder"}));
}

// A scratch file starts empty whatever was left under its name, and its
// identity is the open file's own.
TEST(Replacement, AScratchFileIsMadeNewOverALeftover) {
  testing::TempDir dir;
  dir.write("TEMPFILE", std::string(40, 'L'));
  RecordFile scratch = RecordFile::open("TEMPFILE", 4, FileAccess::kCreateFresh).value();
  EXPECT_EQ(*scratch.length(), 0u);
  ASSERT_TRUE(scratch.write(1, std::vector<std::uint8_t>{'a', 'b', 'c', 'd'}));
  EXPECT_EQ(*scratch.identity(), *file_identity("TEMPFILE"));
  ASSERT_TRUE(scratch.close());
  EXPECT_EQ(dir.read("TEMPFILE"), "abcd");
}

// The backup is a second name of the old file (a hard link, no copy), made
// over a leftover of its name, and keeps the old bytes once the file is
// replaced.
TEST(Replacement, ABackupIsASecondNameOfTheOldFile) {
  testing::TempDir dir;
  dir.write("KESTO.DAT", "12345");
  dir.write("KESTO.BAK", "a leftover");
  ASSERT_TRUE(keep_backup("KESTO.DAT", "KESTO.BAK"));
  EXPECT_TRUE(same_file("KESTO.DAT", "KESTO.BAK"));
  ASSERT_TRUE(replace_file("KESTO.DAT", std::vector<std::uint8_t>{'n', 'e', 'w'}, SuiteInputs{}));
  EXPECT_EQ(dir.read("KESTO.BAK"), "12345");
  EXPECT_EQ(dir.read("KESTO.DAT"), "new");
  EXPECT_FALSE(same_file("KESTO.DAT", "KESTO.BAK"));
}

// An output through a symbolic link replaces the file the link leads to, in
// that file's own folder, and the link stays; a link to no file is refused
// and made nothing.
TEST(Replacement, ALinkStaysAndTheFileItLeadsToIsReplaced) {
  KESTO_SKIP_UNDER_WINE("shows a symbolic link as the file it leads to, without the reparse point attribute");
  testing::TempDir dir;
  dir.write("bbs/CNFN", "old menu");
  std::filesystem::create_directory("out");
  if (!::CreateSymbolicLinkW(L"out\\CNFN", L"..\\bbs\\CNFN", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
    GTEST_SKIP() << "no symbolic link can be made here (error " << ::GetLastError() << ")";
  ASSERT_TRUE(replace_file("out\\CNFN", std::vector<std::uint8_t>{'n', 'e', 'w'}, SuiteInputs{}));
  EXPECT_EQ(dir.read("bbs/CNFN"), "new");
  EXPECT_NE(::GetFileAttributesW(L"out\\CNFN") & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  EXPECT_EQ(folder_names("bbs"), std::vector<std::string>{"CNFN"});
  EXPECT_EQ(folder_names("out"), std::vector<std::string>{"CNFN"});

  ASSERT_TRUE(::CreateSymbolicLinkW(L"out\\GONE", L"..\\bbs\\GONE", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE));
  ErrorOr<OutputFile> gone = OutputFile::open("out\\GONE", SuiteInputs{});
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().number, kPathFileAccessError);
  EXPECT_EQ(folder_names("bbs"), std::vector<std::string>{"CNFN"});
}

// KESTO_DRIVE_C names a Windows folder with backslashes; the file system
// matches letter case itself.
TEST(WindowsDrive, DosPathsLeadIntoTheFolderOfTheDrive) {
  testing::TempDir dir;
  dir.write("DOSBox/C/Pcb/Main/cnames", "Main Board\r\n");
  const std::string drive = (dir.path() / "DOSBox" / "C").string();
  ASSERT_NE(drive.find('\\'), std::string::npos);
  DosPaths paths = testing::paths_for({{"KESTO_DRIVE_C", drive}});
  for (const char* name : {"C:\\PCB\\MAIN\\CNAMES", "c:/pcb/main/cnames", "C:PCB\\MAIN\\..\\MAIN\\CNAMES"}) {
    std::optional<DosPaths::FoundFile> found = paths.find_file(name);
    ASSERT_TRUE(found) << name;
    EXPECT_TRUE(same_file(found->path, dir.path() / "DOSBox/C/Pcb/Main/cnames")) << name;
    EXPECT_EQ(found->length, 12u) << name;
  }
  EXPECT_EQ(paths.resolve("C:\\PCB\\NONE\\CNAMES").error().number, kPathNotFound);
  // The program's own environment, as the system keeps it.
  ASSERT_TRUE(::SetEnvironmentVariableW(L"KESTO_DRIVE_C", (dir.path() / "DOSBox" / "C").c_str()));
  std::optional<DosPaths::FoundFile> found = DosPaths().find_file("C:\\PCB\\MAIN\\CNAMES");
  ::SetEnvironmentVariableW(L"KESTO_DRIVE_C", nullptr);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->length, 12u);
  EXPECT_EQ(testing::paths_for({}).resolve("C:\\PCB\\MAIN\\CNAMES").error().number, kPathNotFound);
}

}  // namespace
}  // namespace kesto
