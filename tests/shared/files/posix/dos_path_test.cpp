/*
 * Checks DosPaths on a POSIX host, where names that differ only in case are different files. The
 * fixture writes a mixed-case tree, names drive C in env_, and builds a DosPaths from that
 * environment on each call of paths(). Tables of cases run plain mappings, failure numbers and the
 * full text of path errors; the last lets a case change drive C first. The remaining tests hold
 * one DosPaths over several calls, because they try what it keeps from a folder's listing and how
 * it copes when the disk has changed since.
 */
#include "shared/files/dos_path.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/dos_paths.h"
#include "tests/support/scripted_run.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

// A tree below a temp folder: drive C is "drive_c", with mixed-case names on
// disk as a sysop's copy from DOS may have them.
class DosPathsTest : public ::testing::Test {
 protected:
  // Each name is in a case of its own choosing, so a test that asks in capitals passes only if
  // names are matched against the disk. Drives other than C have no variable unless a test adds
  // one.
  void SetUp() override {
    dir_.write("drive_c/Pcb/Main/cnames", "x");
    dir_.write("drive_c/Pcb/Gen/BLT.LST", "x");
    dir_.write("kesto.cfg", "x");
    env_["KESTO_DRIVE_C"] = (dir_.path() / "drive_c").string();
  }
  // Gives a new DosPaths with no listing yet. A test about listings has to keep the result, as a
  // second call would start afresh.
  DosPaths paths() const { return testing::paths_for(env_); }
  // Builds the expected host path without looking at the disk, so rel must already be spelt as the
  // result should be. An empty rel gives the root without a trailing separator.
  std::string drive(const std::string& rel) {
    std::filesystem::path root = dir_.path() / "drive_c";
    return (rel.empty() ? root : root / rel).string();
  }

  kesto::testing::TempDir dir_;
  testing::Environment env_;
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

// One body serves both kinds of path: on_drive puts the drive's folder before the expected text,
// and a relative result is compared as it is.
TEST_P(DosPathMapping, MapsToTheHostPath) {
  auto resolved = paths().resolve(GetParam().dos_path);
  ASSERT_TRUE(resolved.ok()) << resolved.error().number;
  std::string expected = GetParam().on_drive ? drive(GetParam().expected) : GetParam().expected;
  EXPECT_EQ(resolved->string(), expected);
}

// Both kinds of slash part names, and the backslash after the drive letter may be left out.
// DotDotStopsAtDriveRoot goes up twice from the root and still ends in Pcb/Main/cnames, so a DOS
// path cannot climb out of the drive's folder. A relative path may climb: RelativeUpAndBack keeps
// its "..", and DRIVE_C stays as given because the folder of that name lies below the current one,
// not beside it.
INSTANTIATE_TEST_SUITE_P(
    Paths, DosPathMapping,
    ::testing::Values(MappingCase{"ExactCase", "C:\\Pcb\\Main\\cnames", "Pcb/Main/cnames", true},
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
  // Ends the case if a path was found, and prints it; error() below has meaning only after a
  // failure.
  ASSERT_FALSE(resolved.ok()) << *resolved;
  EXPECT_EQ(resolved.error().number, GetParam().expected);
}

// An empty path is a bad name, not a missing one. In FileAsFolder, cnames exists but is a file, so
// nothing can lie below it.
INSTANTIATE_TEST_SUITE_P(Paths, DosPathFailures,
                         ::testing::Values(FailureCase{"Empty", "", kBadFileName},
                                           FailureCase{"NoDriveVariable", "D:\\PCB\\CNAMES", kPathNotFound},
                                           FailureCase{"MissingFolder", "C:\\PCB\\NOPE\\CNAMES", kPathNotFound},
                                           FailureCase{"FileAsFolder", "C:\\PCB\\MAIN\\CNAMES\\X", kPathNotFound},
                                           FailureCase{"MissingRelativeFolder", "NOPE\\KESTO.CFG", kPathNotFound}),
                         [](const auto& test) { return std::string(test.param.name); });

// What drive C is set to for a case.
enum class Drive { kFolder, kUnset, kMissingFolder, kFile };

// Holds the whole message wanted. The temp folder differs from run to run, so described carries
// marks that filled_in replaces.
struct ReasonCase {
  const char* name;
  Drive drive;
  const char* dos_path;
  // describe() of the error; {dir} is the test's folder, {c} drive C's folder.
  const char* described;
};

void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }

class DosPathReasons : public DosPathsTest, public ::testing::WithParamInterface<ReasonCase> {};

// Puts the run's own folders in place of the marks: with c as /t/drive_c, "{c}/Pcb/NOPE" becomes
// "/t/drive_c/Pcb/NOPE". After each replacement the search goes on from the start of the text just
// put in, so a value must not contain its own mark, or the loop would not end.
std::string filled_in(std::string text, const std::string& dir, const std::string& c) {
  for (auto [mark, value] : {std::pair{std::string("{dir}"), dir}, std::pair{std::string("{c}"), c}})
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
      text.replace(at, mark.size(), value);
  return text;
}

// The sysop reads which file, where it led and why, in one line.
TEST_P(DosPathReasons, NameTheHostPathAndTheCause) {
  const std::string dir = dir_.path().string();
  // The drive is changed before paths() is called below, so that the DosPaths is built from the
  // changed environment.
  switch (GetParam().drive) {
    case Drive::kFolder: break;
    case Drive::kUnset: env_.erase("KESTO_DRIVE_C"); break;
    case Drive::kMissingFolder: env_["KESTO_DRIVE_C"] = dir + "/absent"; break;
    case Drive::kFile: env_["KESTO_DRIVE_C"] = dir + "/kesto.cfg"; break;
  }
  auto resolved = paths().resolve(GetParam().dos_path);
  ASSERT_FALSE(resolved.ok()) << *resolved;
  EXPECT_EQ(resolved.error().number, kPathNotFound);
  // drive("") is the real folder of drive C even when the case points the variable elsewhere; such
  // cases use {dir} in their text instead.
  EXPECT_EQ(describe(resolved.error()), filled_in(GetParam().described, dir, drive("")));
}

// Each text gives the DOS path, the host path it led to and the cause. The host path is spelt from
// the disk as far as the names were found and as given from there on: C:\PCB\NOPE\CNAMES shows
// Pcb, then NOPE/CNAMES. With the variable unset there is no folder to show, so its name with a
// "$" stands in front.
INSTANTIATE_TEST_SUITE_P(
    Paths, DosPathReasons,
    ::testing::Values(
        ReasonCase{"DriveUnset", Drive::kUnset, "C:\\PCB\\MAIN\\CNAMES",
                   "C:\\PCB\\MAIN\\CNAMES -> $KESTO_DRIVE_C/PCB/MAIN/CNAMES: KESTO_DRIVE_C is not set (error 76)"},
        ReasonCase{"DriveIsAMissingFolder", Drive::kMissingFolder, "C:\\PCB\\MAIN\\CNAMES",
                   "C:\\PCB\\MAIN\\CNAMES -> {dir}/absent/PCB/MAIN/CNAMES: KESTO_DRIVE_C names {dir}/absent, "
                   "which does not exist (error 76)"},
        ReasonCase{"DriveIsAFile", Drive::kFile, "C:\\PCB\\MAIN\\CNAMES",
                   "C:\\PCB\\MAIN\\CNAMES -> {dir}/kesto.cfg/PCB/MAIN/CNAMES: KESTO_DRIVE_C names {dir}/kesto.cfg, "
                   "which is not a folder (error 76)"},
        ReasonCase{"FolderMissingOnTheWay", Drive::kFolder, "C:\\PCB\\NOPE\\CNAMES",
                   "C:\\PCB\\NOPE\\CNAMES -> {c}/Pcb/NOPE/CNAMES: the folder {c}/Pcb/NOPE does not exist (error 76)"},
        ReasonCase{"FileOnTheWay", Drive::kFolder, "C:\\PCB\\MAIN\\CNAMES\\X",
                   "C:\\PCB\\MAIN\\CNAMES\\X -> {c}/Pcb/Main/cnames/X: {c}/Pcb/Main/cnames is a file, not a folder "
                   "(error 76)"}),
    kesto::testing::CaseName());

TEST_F(DosPathsTest, DriveVariableNamingAMissingFolderIsPathNotFound) {
  // The variable is set but leads nowhere, which must give the same number as a drive with no
  // variable at all.
  env_["KESTO_DRIVE_E"] = (dir_.path() / "absent").string();
  EXPECT_EQ(paths().resolve("E:\\CNAMES").error().number, kPathNotFound);
}

TEST_F(DosPathsTest, AbsoluteHostPathIsTakenAsItIs) {
  // No such file exists in this spelling, since the tree has Pcb/Main/cnames. The path must come
  // back as given, neither matched to the disk nor refused.
  std::string host = drive("PCB/MAIN/CNAMES");
  auto resolved = paths().resolve(host);
  ASSERT_TRUE(resolved.ok());
  EXPECT_EQ(resolved->string(), host);
}

TEST_F(DosPathsTest, FilesChangedAfterTheListingAreFoundUnderTheirNewNames) {
  DosPaths dos = paths();
  ASSERT_EQ(dos.resolve("C:\\PCB\\MAIN\\CNAMES")->string(), drive("Pcb/Main/cnames"));
  // Another program renames the file and adds one; the listing is out of date.
  std::filesystem::rename(drive("Pcb/Main/cnames"), drive("Pcb/Main/CNames"));
  dir_.write("drive_c/Pcb/Main/conf.lst", "x");
  // The listing still has the old spelling, which no longer exists on disk. Answering with it
  // would send the caller to a missing file.
  EXPECT_EQ(dos.resolve("C:\\PCB\\MAIN\\CNAMES")->string(), drive("Pcb/Main/CNames"));
  EXPECT_EQ(dos.resolve("C:\\PCB\\MAIN\\CONF.LST")->string(), drive("Pcb/Main/conf.lst"));
}

TEST_F(DosPathsTest, FileCreatedUnderTheNameAsGivenIsFoundExactly) {
  DosPaths dos = paths();
  ASSERT_EQ(dos.resolve("KESTO.TMP")->string(), "KESTO.TMP");
  dir_.write("KESTO.TMP", "x");
  // Drops what is remembered of the current folder, so the next call has to find the file just
  // written and take its spelling, not the small letters asked for.
  dos.forget(".");
  EXPECT_EQ(dos.resolve("kesto.tmp")->string(), "KESTO.TMP");
}

TEST_F(DosPathsTest, NamesDifferingOnlyInCaseResolveTheSameEachTime) {
  dir_.write("drive_c/Pcb/Main/CNAMES.BAK", "x");
  dir_.write("drive_c/Pcb/Main/cnames.bak", "x");
  // Neither file has exactly this spelling. A fixed choice is needed because a folder may be read
  // in any order; the one in capitals is expected, which comes first by byte value.
  EXPECT_EQ(paths().resolve("C:\\PCB\\MAIN\\Cnames.Bak")->string(), drive("Pcb/Main/CNAMES.BAK"));
}

TEST_F(DosPathsTest, FindFileGivesAnExistingFileWithItsLength) {
  dir_.write("drive_c/Pcb/Gen/DIR.LST", std::string(192, ' '));
  DosPaths dos = paths();
  // Unlike resolve, which accepts a last name that is not there, find_file gives a result only for
  // an existing file; a folder of that name does not count.
  auto found = dos.find_file("C:\\PCB\\GEN\\dir.lst");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path.string(), drive("Pcb/Gen/DIR.LST"));
  EXPECT_EQ(found->length, 192u);
  EXPECT_FALSE(dos.find_file("C:\\PCB\\GEN"));            // a folder
  EXPECT_FALSE(dos.find_file("C:\\PCB\\GEN\\NONE.LST"));  // missing
  EXPECT_FALSE(dos.find_file("C:\\NOWHERE\\NONE.LST"));   // in a missing folder
}

// Where a file most likely is, without a look at it: the name as given until
// its folder is listed, then as the listing spells it; nothing for a path
// without a drive letter or naming no file, or in a missing folder.
TEST_F(DosPathsTest, LikelyPathComesFromTheFolderAndItsListing) {
  dir_.write("drive_c/Pcb/Gen/door.lst", "x");
  DosPaths dos = paths();
  // door.lst is already on disk, yet the capitals come back: the folders are matched, but Gen
  // itself has not been listed.
  EXPECT_EQ(dos.likely_path("C:\\PCB\\GEN\\DOOR.LST")->string(), drive("Pcb/Gen/DOOR.LST"));
  EXPECT_EQ(dos.likely_path("c:/pcb/gen/NEW.LST")->string(), drive("Pcb/Gen/NEW.LST"));
  ASSERT_TRUE(dos.find_file("C:\\PCB\\GEN\\DOOR.LST"));  // lists the folder
  EXPECT_EQ(dos.likely_path("C:\\PCB\\GEN\\DOOR.LST")->string(), drive("Pcb/Gen/door.lst"));
  EXPECT_EQ(dos.likely_path("C:\\Pcb\\Gen\\Door.Lst")->string(), drive("Pcb/Gen/door.lst"));
  // For D: there is no variable in env_, so there is no folder to start from. The paths ending in
  // a backslash, "." or ".." lead to a folder and name no file.
  for (const char* none : {"PCB\\GEN\\DOOR.LST", "\\PCB\\GEN\\DOOR.LST", "C:\\NOWHERE\\DOOR.LST", "C:\\PCB\\GEN\\",
                           "C:\\PCB\\GEN\\..", "C:\\PCB\\GEN\\.", "D:\\DOOR.LST"})
    EXPECT_FALSE(dos.likely_path(none)) << none;
}

// Once a folder is listed, a name of one spelling comes from the listing; a
// name spelt several ways on disk still takes the exact one first.
TEST_F(DosPathsTest, AListedFolderKeepsTheExactNameFirst) {
  dir_.write("drive_c/Pcb/Gen/blt.lst", "x");
  dir_.write("drive_c/Pcb/Gen/door.lst", "x");
  DosPaths dos = paths();
  // Lists the folder, so the calls that follow are answered with a listing at hand. There blt.lst
  // and BLT.LST are separate files, and an exact match must win for both; Blt.Lst fits neither and
  // gets the capitals.
  EXPECT_EQ(dos.resolve("C:\\PCB\\GEN\\DOOR.LST")->string(), drive("Pcb/Gen/door.lst"));
  EXPECT_EQ(dos.resolve("C:\\PCB\\GEN\\blt.lst")->string(), drive("Pcb/Gen/blt.lst"));
  EXPECT_EQ(dos.resolve("C:\\PCB\\GEN\\BLT.LST")->string(), drive("Pcb/Gen/BLT.LST"));
  EXPECT_EQ(dos.resolve("C:\\PCB\\GEN\\Blt.Lst")->string(), drive("Pcb/Gen/BLT.LST"));
  // Removed behind the back of dos, whose listing may still name it; find_file has to notice that
  // the file is gone.
  std::filesystem::remove(drive("Pcb/Gen/door.lst"));
  EXPECT_FALSE(dos.find_file("C:\\PCB\\GEN\\DOOR.LST"));
}

}  // namespace
}  // namespace kesto
