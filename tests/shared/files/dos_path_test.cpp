/*
 * Checks how DosPaths turns DOS paths into host paths over a tree whose names on disk differ in
 * case from those asked for. The fixture writes the tree into a temp folder and names drive C
 * through env_, which the lookup given to DosPaths reads. Tables of cases cover plain mappings and
 * failures, with a new DosPaths for each case. The tests on stale listings keep one DosPaths
 * across several calls, since what it remembers of a folder is what they try.
 */
#include "shared/files/dos_path.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

// A tree below a temp folder: drive C is "drive_c", with mixed-case names on
// disk as a sysop's copy from DOS may have them.
class DosPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("drive_c/Pcb/Main/cnames", "x");
    dir_.write("drive_c/Pcb/Gen/BLT.LST", "x");
    dir_.write("kesto.cfg", "x");
    env_["KESTO_DRIVE_C"] = (dir_.path() / "drive_c").string();
  }
  // The lookup captures this and reads env_ when it is called, so a DosPaths made here must not
  // outlive the fixture. A name not in env_ gives nullopt, which stands for a variable that is not
  // set.
  DosPaths paths() {
    return DosPaths([this](const std::string& name) -> std::optional<std::string> {
      auto it = env_.find(name);
      if (it == env_.end()) return std::nullopt;
      return it->second;
    });
  }
  // An empty rel gives the root itself: joining an empty path would add a trailing separator, and
  // the DriveRoot case would no longer match.
  std::string drive(const std::string& rel) {
    std::filesystem::path root = dir_.path() / "drive_c";
    return (rel.empty() ? root : root / rel).string();
  }

  kesto::testing::TempDir dir_;
  std::map<std::string, std::string> env_;
};

struct MappingCase {
  const char* name;
  const char* dos_path;
  // Below drive C, or (relative) below the current folder.
  const char* expected;
  bool on_drive;
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.dos_path; }

class DosPathMapping : public DosPathsTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(DosPathMapping, MapsToTheHostPath) {
  auto resolved = paths().resolve(GetParam().dos_path);
  ASSERT_TRUE(resolved.ok()) << resolved.error().number;
  // A relative result is compared as it stands, without the temp folder in front: resolve leaves
  // it relative to the current folder.
  std::string expected = GetParam().on_drive ? drive(GetParam().expected) : GetParam().expected;
  EXPECT_EQ(resolved->string(), expected);
}

// Folders take the spelling on disk, and a last name that is not there keeps the one given. In
// DotAndDotDot the "." drops out and ".." cancels GEN, which leaves PCB\MAIN\CNAMES; a ".." at the
// drive's root has nothing to cancel and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Paths, DosPathMapping,
    ::testing::Values(
        MappingCase{"ExactCase", "C:\\Pcb\\Main\\cnames", "Pcb/Main/cnames", true},
        MappingCase{"OtherCase", "C:\\PCB\\MAIN\\CNAMES", "Pcb/Main/cnames", true},
        MappingCase{"LowerCaseDrive", "c:\\pcb\\gen\\blt.lst", "Pcb/Gen/BLT.LST", true},
        MappingCase{"ForwardSlashes", "C:/PCB/MAIN/CNAMES", "Pcb/Main/cnames", true},
        MappingCase{"DriveWithoutBackslash", "C:PCB\\MAIN\\CNAMES", "Pcb/Main/cnames", true},
        MappingCase{"DriveRoot", "C:\\", "", true},
        MappingCase{"DotAndDotDot", "C:\\PCB\\.\\GEN\\..\\MAIN\\CNAMES", "Pcb/Main/cnames", true},
        MappingCase{"DotDotStopsAtDriveRoot", "C:\\..\\..\\PCB\\MAIN\\CNAMES", "Pcb/Main/cnames", true},
        MappingCase{"NewFileKeptAsGivenInMatchedFolder", "C:\\PCB\\MAIN\\NewList.Lst",
                    "Pcb/Main/NewList.Lst", true},
        MappingCase{"OwnFileInCurrentFolder", "KESTO.CFG", "kesto.cfg", false},
        MappingCase{"NewOwnFile", "TEMPFILE", "TEMPFILE", false},
        MappingCase{"RelativeFolders", "DRIVE_C\\PCB\\MAIN\\CNAMES", "drive_c/Pcb/Main/cnames", false},
        MappingCase{"RelativeUpAndBack", "..\\DRIVE_C", "../DRIVE_C", false}),
    [](const auto& test) { return std::string(test.param.name); });

struct FailureCase {
  const char* name;
  const char* dos_path;
  int expected;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.dos_path; }

class DosPathFailures : public DosPathsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DosPathFailures, GivesTheSuitesNumber) {
  auto resolved = paths().resolve(GetParam().dos_path);
  ASSERT_FALSE(resolved.ok()) << *resolved;
  EXPECT_EQ(resolved.error().number, GetParam().expected);
}

// Only the last name of a path may be missing. A missing folder, a file used as a folder and a
// drive without a variable give the same number, kPathNotFound.
INSTANTIATE_TEST_SUITE_P(
    Paths, DosPathFailures,
    ::testing::Values(FailureCase{"Empty", "", kBadFileName},
                      FailureCase{"NoDriveVariable", "D:\\PCB\\CNAMES", kPathNotFound},
                      FailureCase{"MissingFolder", "C:\\PCB\\NOPE\\CNAMES", kPathNotFound},
                      FailureCase{"FileAsFolder", "C:\\PCB\\MAIN\\CNAMES\\X", kPathNotFound},
                      FailureCase{"MissingRelativeFolder", "NOPE\\KESTO.CFG", kPathNotFound}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DosPathsTest, DriveVariableNamingAMissingFolderIsPathNotFound) {
  env_["KESTO_DRIVE_E"] = (dir_.path() / "absent").string();
  EXPECT_EQ(paths().resolve("E:\\CNAMES").error().number, kPathNotFound);
}

TEST_F(DosPathsTest, AbsoluteHostPathIsTakenAsItIs) {
  // The tree holds Pcb/Main/cnames, so this spelling would change if names were matched; a host
  // path must come back untouched.
  std::string host = drive("PCB/MAIN/CNAMES");
  auto resolved = paths().resolve(host);
  ASSERT_TRUE(resolved.ok());
  EXPECT_EQ(resolved->string(), host);
}

TEST_F(DosPathsTest, FilesChangedAfterTheListingAreFoundUnderTheirNewNames) {
  DosPaths dos = paths();
  // Makes dos read the folder first. Without this call there would be no listing to fall out of
  // date.
  ASSERT_EQ(dos.resolve("C:\\PCB\\MAIN\\CNAMES")->string(), drive("Pcb/Main/cnames"));
  // Another program renames the file and adds one; the listing is out of date.
  std::filesystem::rename(drive("Pcb/Main/cnames"), drive("Pcb/Main/CNames"));
  dir_.write("drive_c/Pcb/Main/conf.lst", "x");
  EXPECT_EQ(dos.resolve("C:\\PCB\\MAIN\\CNAMES")->string(), drive("Pcb/Main/CNames"));
  // From the old listing alone, CONF.LST would pass for a new file and keep its capitals.
  EXPECT_EQ(dos.resolve("C:\\PCB\\MAIN\\CONF.LST")->string(), drive("Pcb/Main/conf.lst"));
}

TEST_F(DosPathsTest, FileCreatedUnderTheNameAsGivenIsFoundExactly) {
  DosPaths dos = paths();
  ASSERT_EQ(dos.resolve("KESTO.TMP")->string(), "KESTO.TMP");
  dir_.write("KESTO.TMP", "x");
  dos.forget(".");
  EXPECT_EQ(dos.resolve("kesto.tmp")->string(), "KESTO.TMP");
}

TEST_F(DosPathsTest, NamesDifferingOnlyInCaseResolveTheSameEachTime) {
  dir_.write("drive_c/Pcb/Main/CNAMES.BAK", "x");
  dir_.write("drive_c/Pcb/Main/cnames.bak", "x");
  // The name asked for matches neither spelling exactly, so the choice must not hang on the order
  // in which the folder is read. The capitals win, as they sort first by byte value ('C' is 0x43,
  // 'c' is 0x63).
  EXPECT_EQ(paths().resolve("C:\\PCB\\MAIN\\Cnames.Bak")->string(), drive("Pcb/Main/CNAMES.BAK"));
}

TEST_F(DosPathsTest, FindFileGivesAnExistingFileWithItsLength) {
  dir_.write("drive_c/Pcb/Gen/DIR.LST", std::string(192, ' '));
  DosPaths dos = paths();
  auto found = dos.find_file("C:\\PCB\\GEN\\dir.lst");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path.string(), drive("Pcb/Gen/DIR.LST"));
  EXPECT_EQ(found->length, 192u);
  EXPECT_FALSE(dos.find_file("C:\\PCB\\GEN"));           // a folder
  EXPECT_FALSE(dos.find_file("C:\\PCB\\GEN\\NONE.LST"));  // missing
  EXPECT_FALSE(dos.find_file("C:\\NOWHERE\\NONE.LST"));     // in a missing folder
}

// Once a folder is listed, a name of one spelling comes from the listing; a
// name spelt several ways on disk still takes the exact one first.
TEST_F(DosPathsTest, AListedFolderKeepsTheExactNameFirst) {
  // Stands beside the fixture's BLT.LST, which needs a file system that tells case apart.
  dir_.write("drive_c/Pcb/Gen/blt.lst", "x");
  dir_.write("drive_c/Pcb/Gen/door.lst", "x");
  DosPaths dos = paths();
  EXPECT_EQ(dos.resolve("C:\\PCB\\GEN\\DOOR.LST")->string(), drive("Pcb/Gen/door.lst"));
  EXPECT_EQ(dos.resolve("C:\\PCB\\GEN\\blt.lst")->string(), drive("Pcb/Gen/blt.lst"));
  EXPECT_EQ(dos.resolve("C:\\PCB\\GEN\\BLT.LST")->string(), drive("Pcb/Gen/BLT.LST"));
  EXPECT_EQ(dos.resolve("C:\\PCB\\GEN\\Blt.Lst")->string(), drive("Pcb/Gen/BLT.LST"));
  std::filesystem::remove(drive("Pcb/Gen/door.lst"));
  // The listing may still hold door.lst, so find_file must not answer from it without a look at
  // the disk.
  EXPECT_FALSE(dos.find_file("C:\\PCB\\GEN\\DOOR.LST"));
}

}  // namespace
}  // namespace kesto
