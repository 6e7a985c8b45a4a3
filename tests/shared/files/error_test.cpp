/*
 * Checks how system failures become the suite's own error numbers, first from a table of errno
 * values and then from opens that really fail. The table feeds each value straight to
 * error_from_errno. The second group goes through RecordFile::open, where the same errno can end
 * in different numbers depending on the path. The last test covers KESTO_TRY, which passes such
 * errors up to the caller.
 */
#include "shared/files/error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "shared/files/file_ops.h"
#include "shared/files/record_file.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

struct ErrnoCase {
  const char* name;
  int errno_value;
  Error expected;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it, a failure would
// show the struct as raw bytes.
void PrintTo(const ErrnoCase& c, std::ostream* os) { *os << c.name; }

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMapping, GivesTheSuitesNumber) { EXPECT_EQ(error_from_errno(GetParam().errno_value), GetParam().expected); }

// Different causes may share a number: ENOSPC and EDQUOT both become kDiskFull. EPROTO stands for
// values without a mapping of their own, which end as kDeviceIoError. The final lambda turns name
// into the test's suffix, so names must be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Errno, ErrnoMapping,
    ::testing::Values(
        ErrnoCase{"BadDescriptor", EBADF, {kBadFileNumber}}, ErrnoCase{"Missing", ENOENT, {kFileNotFound}},
        ErrnoCase{"Io", EIO, {kDeviceIoError}}, ErrnoCase{"NoSpace", ENOSPC, {kDiskFull}},
        ErrnoCase{"Quota", EDQUOT, {kDiskFull}}, ErrnoCase{"NameTooLong", ENAMETOOLONG, {kBadFileName}},
        ErrnoCase{"ProcessFiles", EMFILE, {kTooManyFiles}}, ErrnoCase{"SystemFiles", ENFILE, {kTooManyFiles}},
        ErrnoCase{"NoDevice", ENODEV, {kDeviceUnavailable}}, ErrnoCase{"Access", EACCES, {kPermissionDenied}},
        ErrnoCase{"NotPermitted", EPERM, {kPermissionDenied}}, ErrnoCase{"ReadOnlyFs", EROFS, {kPermissionDenied}},
        ErrnoCase{"NoMedium", ENOMEDIUM, {kDiskNotReady}}, ErrnoCase{"DamagedFs", EUCLEAN, {kDiskMediaError}},
        ErrnoCase{"IsFolder", EISDIR, {kPathFileAccessError}}, ErrnoCase{"NotFolder", ENOTDIR, {kPathNotFound}},
        ErrnoCase{"NoMemory", ENOMEM, {kOutOfMemory}}, ErrnoCase{"Invalid", EINVAL, {kIllegalArgument}},
        ErrnoCase{"LockHeld", EWOULDBLOCK, Error::share()}, ErrnoCase{"Unknown", EPROTO, {kDeviceIoError}}),
    [](const auto& test) { return std::string(test.param.name); });

// A refused permission and a held lock carry the same number, kPermissionDenied, so callers can
// tell them apart only by share_violation.
TEST(ErrnoMapping, OnlyLockConflictsAreShareViolations) {
  EXPECT_FALSE(error_from_errno(EACCES).share_violation);
  EXPECT_TRUE(error_from_errno(EAGAIN).share_violation);
  EXPECT_EQ(Error::share().number, kPermissionDenied);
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
  // The temporary folder becomes the current one, so the relative paths of the cases resolve
  // inside it. The cases count on "file" and "folder" being there and "absent" not.
  kesto::testing::TempDir dir;
  dir.write("file", "x");
  std::filesystem::create_directory("folder");
  // Opening for shared reading does not create a missing file; kReadWrite would, and the
  // MissingFile case could then not fail.
  auto file = RecordFile::open(GetParam().path, 4, FileAccess::kReadShared);
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().number, GetParam().expected);
  EXPECT_FALSE(file.error().share_violation);
}

// The system gives ENOENT for both "absent" and "absent/file"; the expected numbers differ by
// whether the parent folder exists. An empty name is also ENOENT to the system, yet must come out
// as kBadFileName. The 300 letters exceed the 255 bytes that common Linux file systems allow for
// one name.
INSTANTIATE_TEST_SUITE_P(Open, HostErrors,
                         ::testing::Values(HostCase{"MissingFile", "absent", kFileNotFound},
                                           HostCase{"MissingFolder", "absent/file", kPathNotFound},
                                           HostCase{"FileAsFolder", "file/inner", kPathNotFound},
                                           HostCase{"FolderAsFile", "folder", kPathFileAccessError},
                                           HostCase{"NameTooLong", std::string(300, 'N'), kBadFileName},
                                           HostCase{"EmptyName", "", kBadFileName}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(KestoTry, ReturnsTheErrorAndYieldsTheValue) {
  // On an error the macro returns from the enclosing function, so the lambda has to return an
  // ErrorOr itself. With 21 the expression yields the value and gives 42; with kDiskFull the
  // multiplication is never reached.
  auto twice = [](ErrorOr<int> in) -> ErrorOr<int> { return KESTO_TRY(std::move(in)) * 2; };
  EXPECT_EQ(*twice(21), 42);
  EXPECT_EQ(twice(Error{kDiskFull}).error().number, kDiskFull);
}

}  // namespace
}  // namespace kesto
