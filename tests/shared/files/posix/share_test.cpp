// Share violations against a real second process holding a lock.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shared/files/record_file.h"
#include "shared/files/text_file.h"
#include "tests/support/lock_holder.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

using testing::LockHolder;

// Opens KESTO.DAT in the ways the suite does while a lock is held on it, and compares each result
// with a table of which opens that lock must refuse. The helpers below reduce an open to a bare
// Status, and expect checks it against Error::share() or success. The parameterized test runs them
// while LockHolder holds its lock and again after release; BriefRead makes this process the holder
// instead.
struct LockCase {
  const char* mode;
  bool reading_refused;
  bool writing_refused;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.mode; }

// What each open meets: a share violation, or success.
template <class File>
Status met(const ErrorOr<File>& opened) {
  // The opened file is a temporary of the caller's return statement and is gone once the Status is
  // handed back, so one check does not hold the file open into the next.
  return opened.ok() ? Status() : Status(opened.error());
}
Status read_shared() { return met(RecordFile::open("KESTO.DAT", 4, FileAccess::kReadShared)); }
Status read_text() { return met(TextReader::open("KESTO.DAT")); }
Status read_briefly() { return met(RecordFile::open("KESTO.DAT", 4, FileAccess::kReadBriefly)); }
Status read_text_briefly() { return met(TextReader::open_briefly("KESTO.DAT")); }
Status read_write() { return met(RecordFile::open("KESTO.DAT", 4, FileAccess::kReadWrite)); }
Status create_text() {
  auto writer = TextWriter::replace("KESTO.DAT", SuiteInputs{});
  // The write is part of the check, so a refusal counts whether it comes at the open or at the
  // first bytes.
  return writer.ok() ? writer->write("abcd") : Status(writer.error());
}

class ShareViolation : public ::testing::TestWithParam<LockCase> {};

void expect(const char* what, Status status, bool refused) {
  if (refused) {
    // The assertion leaves this helper when the open unexpectedly succeeded, so error() is not
    // asked of a good status.
    ASSERT_FALSE(status.ok()) << what;
    EXPECT_EQ(status.error(), Error::share()) << what;
  } else {
    EXPECT_TRUE(status.ok()) << what << ": " << status.error().number;
  }
}

TEST_P(ShareViolation, ReportedWhileHeldAndGoneOnceReleased) {
  kesto::testing::TempDir dir;
  dir.write("KESTO.DAT", "abcdefgh");
  LockHolder holder(GetParam().mode, "KESTO.DAT");
  expect("shared record read", read_shared(), GetParam().reading_refused);
  expect("text read", read_text(), GetParam().reading_refused);
  expect("brief record read", read_briefly(), GetParam().reading_refused);
  expect("brief text read", read_text_briefly(), GetParam().reading_refused);
  expect("record read/write", read_write(), GetParam().writing_refused);
  // Tried before release just for locks that must refuse it, since a create that went through
  // could change the contents the holder's file started with.
  if (GetParam().writing_refused) {
    expect("text create", create_text(), true);
    EXPECT_EQ(dir.read("KESTO.DAT"), "abcdefgh") << "a refused create truncated the file";
  }
  holder.release();
  expect("shared record read after release", read_shared(), false);
  expect("brief text read after release", read_text_briefly(), false);
  expect("record read/write after release", read_write(), false);
  expect("text create after release", create_text(), false);
}

// Exclusive locks refuse readers and writers, shared ones writers alone, and "open" refuses
// neither.
INSTANTIATE_TEST_SUITE_P(Locks, ShareViolation,
                         ::testing::Values(LockCase{"fcntl-write", true, true}, LockCase{"ofd-write", true, true},
                                           LockCase{"flock-ex", true, true}, LockCase{"fcntl-read", false, true},
                                           LockCase{"flock-sh", false, true}, LockCase{"open", false, false}),
                         [](const auto& test) {
                           // Test names may hold letters, digits and underscores, so "fcntl-write"
                           // becomes "fcntlwrite".
                           std::string name = test.param.mode;
                           std::erase(name, '-');
                           return name;
                         });

// A file read for a moment keeps its share until it is closed: an exclusive
// open meanwhile meets a share violation, other readers do not.
TEST(BriefRead, HoldsItsShareUntilClosed) {
  kesto::testing::TempDir dir;
  dir.write("KESTO.DAT", "abcdefgh");
  for (bool text : {false, true}) {
    // Declared outside the branches so that whichever reader is opened stays open through the
    // checks that follow.
    std::optional<RecordFile> record;
    std::optional<TextReader> reader;
    if (text)
      reader.emplace(TextReader::open_briefly("KESTO.DAT").value());
    else
      record.emplace(RecordFile::open("KESTO.DAT", 4, FileAccess::kReadBriefly).value());
    expect("record read/write while read", read_write(), true);
    expect("shared record read while read", read_shared(), false);
    expect("brief read while read", read_briefly(), false);
    if (text)
      reader->close();
    else
      ASSERT_TRUE(record->close());
    expect("record read/write after close", read_write(), false);
  }
}

}  // namespace
}  // namespace kesto
