// Record locks as LockFileEx ranges: a lock of another program over the whole
// file is a share violation; the suite's own locks of records hold only
// those records, seen by any other program that locks or reads them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shared/files/record_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace kesto {
namespace {

constexpr std::size_t kRecord = 126;

// Another program's handle on KESTO.DAT, sharing it, taking locks of its own.
class OtherProgram {
 public:
  explicit OtherProgram(const std::filesystem::path& file)
      : handle_(::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr)) {
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << ::GetLastError();
  }
  ~OtherProgram() { ::CloseHandle(handle_); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // Tries a lock without waiting: false while another holds the bytes.
  bool lock(std::uint64_t offset, std::uint64_t length, bool exclusive) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return ::LockFileEx(handle_, flags, 0, static_cast<DWORD>(length), static_cast<DWORD>(length >> 32), &place);
  }
  void unlock(std::uint64_t offset, std::uint64_t length) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    EXPECT_TRUE(::UnlockFileEx(handle_, 0, static_cast<DWORD>(length), static_cast<DWORD>(length >> 32), &place));
  }
  // Reads a byte at `offset`; false when a lock of another keeps it.
  bool read_byte(std::uint64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset);
    char byte = 0;
    DWORD got = 0;
    return ::ReadFile(handle_, &byte, 1, &got, &place) && got == 1;
  }

 private:
  HANDLE handle_;
};

class RecordLockRanges : public ::testing::Test {
 protected:
  RecordLockRanges() { dir_.write("KESTO.DAT", std::string(3 * kRecord, 'r')); }
  testing::TempDir dir_;
};

// A BBS node locks all of KESTO.DAT, as DOS programs lock "the whole file".
TEST_F(RecordLockRanges, AWholeFileLockOfAnotherProgramIsAShareViolation) {
  for (const std::uint64_t whole : {std::uint64_t{0xFFFFFFFF}, ~std::uint64_t{0}}) {
    OtherProgram node(dir_.path() / "KESTO.DAT");
    ASSERT_TRUE(node.lock(0, whole, true));
    auto opened = RecordFile::open("KESTO.DAT", kRecord, FileAccess::kReadShared);
    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.error().share_violation) << describe(opened.error());
    node.unlock(0, whole);
    EXPECT_TRUE(RecordFile::open("KESTO.DAT", kRecord, FileAccess::kReadShared));
  }
}

// A lock another program takes on record 2 while the suite has the file open
// stands in the way of nothing else: record 1 and record 3 read and write.
TEST_F(RecordLockRanges, AnotherProgramsRecordLockHoldsOnlyItsRecord) {
  RecordFile file = RecordFile::open("KESTO.DAT", kRecord, FileAccess::kReadWrite).value();
  file.use_record_locks();
  OtherProgram other(dir_.path() / "KESTO.DAT");
  ASSERT_TRUE(other.lock(kRecord, kRecord, true));
  std::vector<std::uint8_t> record(kRecord);
  EXPECT_TRUE(file.read(1, record));
  const std::vector<std::uint8_t> written(kRecord, 'w');
  EXPECT_TRUE(file.write(3, written));
  other.unlock(kRecord, kRecord);
  EXPECT_TRUE(file.read(2, record));
  EXPECT_EQ(dir_.read("KESTO.DAT"), std::string(2 * kRecord, 'r') + std::string(kRecord, 'w'));
}

// Records the suite holds are locked for any other program until released:
// exclusive keeps it from locking and reading them, shared from writing.
TEST_F(RecordLockRanges, HeldRecordsAreLockedForAnotherProgramUntilReleased) {
  RecordFile file = RecordFile::open("KESTO.DAT", kRecord, FileAccess::kReadWrite).value();
  OtherProgram other(dir_.path() / "KESTO.DAT");
  ASSERT_TRUE(file.hold_records(2, 1, LockKind::kExclusive));
  EXPECT_FALSE(other.lock(kRecord, kRecord, false));
  EXPECT_TRUE(other.lock(0, kRecord, true));
  other.unlock(0, kRecord);
  file.release_records();
  ASSERT_TRUE(other.lock(kRecord, kRecord, false));
  other.unlock(kRecord, kRecord);

  ASSERT_TRUE(file.hold_records(2, 1, LockKind::kShared));
  EXPECT_TRUE(other.lock(kRecord, kRecord, false));
  other.unlock(kRecord, kRecord);
  EXPECT_FALSE(other.lock(kRecord, kRecord, true));
  ASSERT_TRUE(file.close());
  EXPECT_TRUE(other.lock(kRecord, kRecord, true));
}

// Windows locks are mandatory: a program that takes no locks of its own still
// cannot read records the suite holds exclusively.
TEST_F(RecordLockRanges, HeldRecordsCannotBeReadByAnotherProgram) {
  KESTO_SKIP_UNDER_WINE("reads bytes that another handle holds locked exclusively (its locks are advisory)");
  RecordFile file = RecordFile::open("KESTO.DAT", kRecord, FileAccess::kReadWrite).value();
  OtherProgram other(dir_.path() / "KESTO.DAT");
  ASSERT_TRUE(file.hold_records(2, 1, LockKind::kExclusive));
  EXPECT_FALSE(other.read_byte(kRecord + 5));
  EXPECT_TRUE(other.read_byte(5));
  file.release_records();
  EXPECT_TRUE(other.read_byte(kRecord + 5));
}

}  // namespace
}  // namespace kesto
