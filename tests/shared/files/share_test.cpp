// Share violations against a real second process holding a lock.
#include <gtest/gtest.h>

#include <string>

#include "shared/files/record_file.h"
#include "shared/files/text_file.h"
#include "tests/support/lock_holder.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

using testing::LockHolder;

// The mode tells LockHolder how to hold the file; the two flags say whether opens for reading and
// opens for writing must then be refused.
struct LockCase {
  const char* mode;
  bool reading_refused;
  bool writing_refused;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.mode; }

// What each open meets: a share violation, or success.
Status read_shared() {
  auto file = RecordFile::open("KESTO.DAT", 4, FileAccess::kReadShared);
  return file.ok() ? Status() : Status(file.error());
}
Status read_text() {
  auto reader = TextReader::open("KESTO.DAT");
  return reader.ok() ? Status() : Status(reader.error());
}
Status read_write() {
  auto file = RecordFile::open("KESTO.DAT", 4, FileAccess::kReadWrite);
  return file.ok() ? Status() : Status(file.error());
}
Status create_text() {
  auto writer = TextWriter::create("KESTO.DAT");
  // A successful create also writes, so the Status covers the first write too; a failed one passes
  // on the error of the open.
  return writer.ok() ? writer->write("abcd") : Status(writer.error());
}

class ShareViolation : public ::testing::TestWithParam<LockCase> {};

// A failed ASSERT leaves just this helper, so the test goes on to its remaining opens; `what`
// tells them apart in the output.
void expect(const char* what, Status status, bool refused) {
  if (refused) {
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
  expect("record read/write", read_write(), GetParam().writing_refused);
  // A create that succeeds replaces the contents, so it is tried under the lock just where it must
  // fail. The old bytes must survive it: truncating before the lock is checked would lose them.
  if (GetParam().writing_refused) {
    expect("text create", create_text(), true);
    EXPECT_EQ(dir.read("KESTO.DAT"), "abcdefgh") << "a refused create truncated the file";
  }
  // The same opens must now succeed, which shows that the lock caused the refusals. The create
  // comes last because it overwrites the file.
  holder.release();
  expect("shared record read after release", read_shared(), false);
  expect("record read/write after release", read_write(), false);
  expect("text create after release", create_text(), false);
}

// Exclusive locks refuse readers and writers, shared locks refuse writers alone, and a process
// that merely has the file open refuses neither.
INSTANTIATE_TEST_SUITE_P(Locks, ShareViolation,
                         ::testing::Values(LockCase{"fcntl-write", true, true}, LockCase{"ofd-write", true, true},
                                           LockCase{"flock-ex", true, true}, LockCase{"fcntl-read", false, true},
                                           LockCase{"flock-sh", false, true}, LockCase{"open", false, false}),
                         [](const auto& test) {
                           std::string name = test.param.mode;
                           // gtest allows letters, digits and underscores in these names, so
                           // "fcntl-write" becomes "fcntlwrite".
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace kesto
