// KESTO.DAT read ahead by a run that asks nobody: the records held stay
// locked until their changes go back, and the write-back follows the file by
// name and length as a single change does.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <string_view>

#include "shared/data_file.h"
#include "tests/support/in_place.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {
namespace {

constexpr std::size_t kRecord = ConfRecord::kSize;
constexpr std::size_t kDescAt = 13;
constexpr std::size_t kNetAt = 100;

std::string record_bytes(std::string name) {
  name.resize(13, ' ');
  std::string record = name + std::string(77, '?');
  record.resize(kRecord, '\0');
  return record;
}

std::string with_desc(std::string record, std::string desc) {
  desc.resize(77, ' ');
  return record.replace(kDescAt, 77, desc);
}

std::string with_net(std::string record, char net) { return record.replace(kNetAt, 2, std::string{net, '\0'}); }

const std::string kRecords[] = {record_bytes("Main Board"), record_bytes("Games"), record_bytes("Ham Radio"),
                                record_bytes("Chess"), record_bytes("Music")};

class HeldRun : public ::testing::Test {
 protected:
  HeldRun() {
    std::string all;
    for (const std::string& r : kRecords) all += r;
    dir.write("KESTO.DAT", all);
  }
  std::filesystem::path data() const { return dir.path() / "KESTO.DAT"; }
  DataFile open() {
    ErrorOr<DataFile> file = DataFile::open(data());
    EXPECT_TRUE(file);
    return std::move(*file);
  }
  // Reads all five records ahead and gives records 1, 2 and 4 descriptions.
  void change_some(DataFile& file) {
    for (std::uint32_t n = 1; n <= 5; ++n) ASSERT_TRUE(file.read_ahead(n, 8)) << n;
    for (std::uint32_t n : {1u, 2u, 4u}) {
      ErrorOr<WriteOutcome> changed =
          file.change(n, [&](ConfRecord& record) { record.ConfDesc.set("Taken " + std::to_string(n)); });
      ASSERT_TRUE(changed);
      EXPECT_EQ(*changed, WriteOutcome::kWritten);
    }
  }
  // What another program's open of the file meets on record n.
  short lock_met(std::uint32_t n) const {
    const int fd = ::open(data().c_str(), O_RDONLY | O_CLOEXEC);
    struct flock probe {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = static_cast<off_t>((n - 1) * kRecord);
    probe.l_len = kRecord;
    EXPECT_EQ(::fcntl(fd, F_OFD_GETLK, &probe), 0);
    ::close(fd);
    return probe.l_type;
  }

  TempDir dir;
};

// Only the changed records are written, so a record between them that
// another program wrote meanwhile (without a lock) keeps what it wrote; the
// lock lasts until the write-back.
TEST_F(HeldRun, WritesBackOnlyTheChangedRecordsAndHoldsThemUntilThen) {
  DataFile file = open();
  change_some(file);
  EXPECT_EQ(dir.read("KESTO.DAT").substr(0, kRecord), kRecords[0]);
  EXPECT_EQ(lock_met(4), F_WRLCK);
  write_in_place(data(), 2 * kRecord + kNetAt, std::string("\x07\x00", 2));
  ASSERT_TRUE(file.write_back_run());
  EXPECT_EQ(lock_met(4), F_UNLCK);
  EXPECT_EQ(dir.read("KESTO.DAT"), with_desc(kRecords[0], "Taken 1") + with_desc(kRecords[1], "Taken 2") +
                                       with_net(kRecords[2], 7) + with_desc(kRecords[3], "Taken 4") + kRecords[4]);
}

// Cut to three records in place before the write-back: nothing is written at
// or past the new end, and the file keeps its length.
TEST_F(HeldRun, AFileCutShortBeforeTheWriteBackIsNeverGrown) {
  DataFile file = open();
  change_some(file);
  cut_in_place(data(), 3 * kRecord);
  ASSERT_TRUE(file.write_back_run());
  EXPECT_EQ(dir.read("KESTO.DAT"),
            with_desc(kRecords[0], "Taken 1") + with_desc(kRecords[1], "Taken 2") + kRecords[2]);
  // The change left is told, once.
  EXPECT_EQ(file.take_dropped(), std::vector<std::uint32_t>{4});
  EXPECT_TRUE(file.take_dropped().empty());
  ASSERT_TRUE(file.close());
}

// A new file of three records renamed over KESTO.DAT (the update's shrink):
// the descriptions go to it, over what it holds now, and the old file keeps
// its bytes.
TEST_F(HeldRun, ChangesFollowANewFileRenamedOverTheName) {
  DataFile file = open();
  change_some(file);
  std::filesystem::create_hard_link(data(), dir.path() / "KESTO.BAK");
  dir.write("TEMPFILE", kRecords[0] + with_net(kRecords[1], 3) + kRecords[2]);
  std::filesystem::rename(dir.path() / "TEMPFILE", data());
  ASSERT_TRUE(file.write_back_run());
  EXPECT_EQ(dir.read("KESTO.DAT"),
            with_desc(kRecords[0], "Taken 1") + with_net(with_desc(kRecords[1], "Taken 2"), 3) + kRecords[2]);
  EXPECT_EQ(dir.read("KESTO.BAK"), kRecords[0] + kRecords[1] + kRecords[2] + kRecords[3] + kRecords[4]);
  // Conference 3 went with the old file: its change is told as left.
  EXPECT_EQ(file.take_dropped(), std::vector<std::uint32_t>{4});
}

}  // namespace
}  // namespace kesto::testing
