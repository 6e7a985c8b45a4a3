// KESTO.DAT read ahead by a run that asks nobody: the records held stay
// locked (open file description locks, seen by another open) until their
// changes go back.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "shared/data_file.h"
#include "tests/support/held_run.h"
#include "tests/support/in_place.h"

namespace kesto::testing {
namespace {

// What another program's open of the file meets on record n.
short lock_met(const std::filesystem::path& file, std::uint32_t n) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct flock probe {};
  probe.l_type = F_RDLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = static_cast<off_t>((n - 1) * kRecord);
  probe.l_len = kRecord;
  EXPECT_EQ(::fcntl(fd, F_OFD_GETLK, &probe), 0);
  ::close(fd);
  return probe.l_type;
}

// Only the changed records are written, so a record between them that
// another program wrote meanwhile (without a lock) keeps what it wrote; the
// lock lasts until the write-back.
TEST_F(HeldRun, WritesBackOnlyTheChangedRecordsAndHoldsThemUntilThen) {
  DataFile file = open();
  change_some(file);
  EXPECT_EQ(dir.read("KESTO.DAT").substr(0, kRecord), kRecords[0]);
  EXPECT_EQ(lock_met(data(), 4), F_WRLCK);
  write_in_place(data(), 2 * kRecord + kNetAt, std::string("\x07\x00", 2));
  ASSERT_TRUE(file.write_back_run());
  EXPECT_EQ(lock_met(data(), 4), F_UNLCK);
  EXPECT_EQ(dir.read("KESTO.DAT"), with_desc(kRecords[0], "Taken 1") + with_desc(kRecords[1], "Taken 2") +
                                       with_net(kRecords[2], 7) + with_desc(kRecords[3], "Taken 4") + kRecords[4]);
}

}  // namespace
}  // namespace kesto::testing
