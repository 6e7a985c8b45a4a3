/*
 * Checks that failures of the system reach the suite as its own error numbers. Two tables feed
 * errno values and Windows codes straight into the mapping functions, and a third makes
 * RecordFile::open fail on real paths, so that the mapping is also tried from end to end. Lock
 * conflicts share their number with a refused access and are told apart by the share_violation
 * flag. The last test covers KESTO_TRY, which hands such errors on to the caller.
 */
#include "shared/files/error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "shared/files/file_ops.h"
#include "shared/files/record_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace kesto {
namespace {

struct ErrnoCase {
  const char* name;
  int errno_value;
  Error expected;
};

void PrintTo(const ErrnoCase& c, std::ostream* os) { *os << c.name; }

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

// Compares whole Error values, so LockHeld must match Error::share() and not merely its number.
TEST_P(ErrnoMapping, GivesTheSuitesNumber) { EXPECT_EQ(error_from_errno(GetParam().errno_value), GetParam().expected); }

// Errno values that only Linux has are mapped where they exist.
const ErrnoCase kErrnoCases[] = {
    {"BadDescriptor", EBADF, {kBadFileNumber}},
    {"Missing", ENOENT, {kFileNotFound}},
    {"Io", EIO, {kDeviceIoError}},
    {"NoSpace", ENOSPC, {kDiskFull}},
#ifdef EDQUOT
    {"Quota", EDQUOT, {kDiskFull}},
#endif
    {"NameTooLong", ENAMETOOLONG, {kBadFileName}},
    {"ProcessFiles", EMFILE, {kTooManyFiles}},
    {"SystemFiles", ENFILE, {kTooManyFiles}},
    {"NoDevice", ENODEV, {kDeviceUnavailable}},
    {"Access", EACCES, {kPermissionDenied}},
    {"NotPermitted", EPERM, {kPermissionDenied}},
    {"ReadOnlyFs", EROFS, {kPermissionDenied}},
#ifdef ENOMEDIUM
    {"NoMedium", ENOMEDIUM, {kDiskNotReady}},
#endif
#ifdef EUCLEAN
    {"DamagedFs", EUCLEAN, {kDiskMediaError}},
#endif
    {"IsFolder", EISDIR, {kPathFileAccessError}},
    {"NotFolder", ENOTDIR, {kPathNotFound}},
    {"NoMemory", ENOMEM, {kOutOfMemory}},
    {"Invalid", EINVAL, {kIllegalArgument}},
    {"LockHeld", EAGAIN, Error::share()},
    {"Unknown", EPROTO, {kDeviceIoError}},
};

INSTANTIATE_TEST_SUITE_P(Errno, ErrnoMapping, ::testing::ValuesIn(kErrnoCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Windows error codes (GetLastError), by their values in winerror.h.
struct WindowsCase {
  const char* name;
  std::uint32_t code;
  Error expected;
};

void PrintTo(const WindowsCase& c, std::ostream* os) { *os << c.name; }

class WindowsCodeMapping : public ::testing::TestWithParam<WindowsCase> {};

// The expected errors give no reason text, so reason is checked apart from the comparison.
TEST_P(WindowsCodeMapping, GivesTheSuitesNumber) {
  const Error error = error_from_windows(GetParam().code);
  EXPECT_EQ(error, GetParam().expected);
  // A share violation has its own words; every other error says why.
  EXPECT_EQ(error.reason.empty(), error.share_violation);
}

// The codes are plain numbers, so the cases need no Windows header. Several codes may share one
// number: 39 and 112 both mean a full disk, 32 and 33 both a share violation. A code not known to
// the mapping falls back to kDeviceIoError.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsCodeMapping,
    ::testing::Values(WindowsCase{"FileNotFound", 2, {kFileNotFound}}, WindowsCase{"PathNotFound", 3, {kPathNotFound}},
                      WindowsCase{"AccessDenied", 5, {kPermissionDenied}},
                      WindowsCase{"InvalidHandle", 6, {kBadFileNumber}},
                      WindowsCase{"SharingViolation", 32, Error::share()},
                      WindowsCase{"LockViolation", 33, Error::share()}, WindowsCase{"DiskFull", 112, {kDiskFull}},
                      WindowsCase{"HandleDiskFull", 39, {kDiskFull}}, WindowsCase{"NotReady", 21, {kDiskNotReady}},
                      WindowsCase{"Crc", 23, {kDiskMediaError}}, WindowsCase{"FileExists", 80, {kPathFileAccessError}},
                      WindowsCase{"InvalidName", 123, {kBadFileName}}, WindowsCase{"NameTooLong", 206, {kBadFileName}},
                      WindowsCase{"DirectoryName", 267, {kPathNotFound}},
                      WindowsCase{"Unknown", 999999, {kDeviceIoError}}),
    [](const auto& test) { return std::string(test.param.name); });

// EACCES and Windows code 5 carry the same number as a share violation, kPermissionDenied, so a
// caller that must tell a lock from a refusal has to look at the flag. For an unknown code the
// text keeps the system's own value, 999999, beside the suite's number, 57.
TEST(ErrnoMapping, OnlyLockConflictsAreShareViolations) {
  EXPECT_FALSE(error_from_errno(EACCES).share_violation);
  EXPECT_TRUE(error_from_errno(EAGAIN).share_violation);
  EXPECT_EQ(Error::share().number, kPermissionDenied);
  EXPECT_FALSE(error_from_windows(5).share_violation);
  EXPECT_EQ(describe(error_from_windows(999999)), "Windows error 999999 (error 57)");
}

// Real failures of the system, each as the suite numbers it.
struct HostCase {
  const char* name;
  std::string path;
  int expected;
};

void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }

class HostErrors : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostErrors, OpenReportsTheSuitesNumber) {
  // Picks out the name that is too long. EmptyName expects kBadFileName as well, but its path is
  // empty, so it still runs under Wine.
  if (GetParam().expected == kBadFileName && !GetParam().path.empty())
    KESTO_SKIP_UNDER_WINE("answers a name longer than a file system takes with file not found");
  kesto::testing::TempDir dir;
  dir.write("file", "x");
  // Made by a relative name, as the cases open their paths, so this relies on TempDir having made
  // its folder the current one.
  std::filesystem::create_directory("folder");
  auto file = RecordFile::open(GetParam().path, 4, FileAccess::kReadShared);
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().number, GetParam().expected);
  EXPECT_FALSE(file.error().share_violation);
}

// MissingFile and MissingFolder differ in which part is absent: the last name gives kFileNotFound,
// a folder before it kPathNotFound. The 300 letters go past the 255 that common file systems allow
// in one name.
INSTANTIATE_TEST_SUITE_P(Open, HostErrors,
                         ::testing::Values(HostCase{"MissingFile", "absent", kFileNotFound},
                                           HostCase{"MissingFolder", "absent/file", kPathNotFound},
                                           HostCase{"FileAsFolder", "file/inner", kPathNotFound},
                                           HostCase{"FolderAsFile", "folder", kPathFileAccessError},
                                           HostCase{"NameTooLong", std::string(300, 'N'), kBadFileName},
                                           HostCase{"EmptyName", "", kBadFileName}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(KestoTry, ReturnsTheErrorAndYieldsTheValue) {
  // KESTO_TRY stands inside an expression here: with a value it yields the int, which is then
  // doubled (21 gives 42); with an error the lambda returns at once and nothing is multiplied.
  auto twice = [](ErrorOr<int> in) -> ErrorOr<int> { return KESTO_TRY(std::move(in)) * 2; };
  EXPECT_EQ(*twice(21), 42);
  EXPECT_EQ(twice(Error{kDiskFull}).error().number, kDiskFull);
}

}  // namespace
}  // namespace kesto
