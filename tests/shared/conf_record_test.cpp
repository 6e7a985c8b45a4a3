/*
 * Checks the byte layout of a ConfRecord and how ConfFile stores such records one after another.
 * The record tests encode a sample and compare slices of its bytes, or decode bytes and encode
 * them again. The file tests put bytes on disk through dir_ or write records through ConfFile,
 * then compare what the other side sees. Record numbers start at 1, so record n begins at byte (n
 * - 1) * 126.
 */
#include "shared/conf_record.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

std::string bytes_of(const ConfRecord& r) {
  auto b = r.encode();
  return std::string(b.begin(), b.end());
}

// A record with a different value in every field.
ConfRecord sample_record() {
  ConfRecord r;
  r.ConfName.set("Main Board");
  r.ConfDesc.set("The main board \xCD\xCD of the system");
  r.ScrCount = 1;
  r.BltCount = 2;
  r.DirCount = 3;
  r.DorCount = 4;
  r.MsgCount = -5;
  r.NetId = 6;
  // Index 0 gives 0x170 and index 8 gives 0x970: the high byte tells the colours apart, so a
  // shifted or swapped one shows.
  for (int i = 0; i < 9; ++i) r.color(i) = static_cast<ColorValue>(0x100 * (i + 1) + 112);
  r.ConfReserved = {0xDE, 0xAD, 0xBE, 0xEF};
  r.SecLevel = 32767;
  return r;
}

// Integers take two bytes, low byte first, and -5 is 0xFFFB, stored as FB FF. Text is padded with
// blanks to its width, which byte 89, the last before ScrCount, shows.
TEST(ConfRecordTest, FieldsSitAtTheirOffsets) {
  std::string b = bytes_of(sample_record());
  ASSERT_EQ(b.size(), 126u);
  EXPECT_EQ(b.substr(0, 13), "Main Board   ");
  EXPECT_EQ(b.substr(13, 14), "The main board");
  EXPECT_EQ(b.substr(89, 1), " ");
  // The length is passed because the literal holds a zero byte, at which a plain C string would
  // end.
  EXPECT_EQ(b.substr(90, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(b.substr(98, 2), std::string("\xFB\xFF", 2));
  EXPECT_EQ(b.substr(100, 2), std::string("\x06\x00", 2));
  EXPECT_EQ(b.substr(102, 2), std::string("\x70\x01", 2));  // NUM colour
  EXPECT_EQ(b.substr(118, 2), std::string("\x70\x09", 2));  // NET colour
  EXPECT_EQ(b.substr(120, 4), "\xDE\xAD\xBE\xEF");
  EXPECT_EQ(b.substr(124, 2), std::string("\xFF\x7F", 2));
}

TEST(ConfRecordTest, RoundTripsEveryByte) {
  std::array<std::uint8_t, ConfRecord::kSize> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(255 - i * 3);
  EXPECT_EQ(ConfRecord::decode(bytes).encode(), bytes);
  ConfRecord r = sample_record();
  EXPECT_EQ(ConfRecord::decode(r.encode()), r);
}

TEST(ConfRecordTest, ColorIndexFollowsTheColumnOrder) {
  ConfRecord r;
  r.NumColor = 10;
  r.DesColor = 30;
  r.NetColor = 90;
  EXPECT_EQ(r.color(0), 10);
  EXPECT_EQ(r.color(2), 30);
  EXPECT_EQ(r.color(8), 90);
  // color() gives a reference, so writing through index 7 changes MsgColor itself.
  r.color(7) = 244;
  EXPECT_EQ(r.MsgColor, 244);
  EXPECT_THROW(r.color(9), std::out_of_range);
  EXPECT_THROW(r.color(-1), std::out_of_range);
}

class ConfFileTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
};

TEST_F(ConfFileTest, MissingFileIsCreatedEmpty) {
  auto file = ConfFile::open("KESTO.DAT");
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(*file->record_count(), 0u);
  EXPECT_EQ(*file->records_exact(), 0.0);
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "KESTO.DAT"));
}

TEST_F(ConfFileTest, RecordPastTheEndReadsAsZeros) {
  dir_.write("KESTO.DAT", bytes_of(sample_record()));
  auto file = ConfFile::open("KESTO.DAT");
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(*file->read(1), sample_record());
  auto past = file->read(2);
  ASSERT_TRUE(past.ok());
  EXPECT_TRUE(past->ConfName.all_zero());
  EXPECT_EQ(*past, ConfRecord{});
}

TEST_F(ConfFileTest, FileOfTenAndAHalfRecords) {
  std::string bytes;
  for (int i = 0; i < 10; ++i) bytes += bytes_of(sample_record());
  // The file is now 10 * 126 + 63 = 1323 bytes; record_count drops the half record that
  // records_exact keeps.
  bytes += std::string(63, 'x');
  dir_.write("KESTO.DAT", bytes);
  auto file = ConfFile::open("KESTO.DAT");
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(*file->record_count(), 10u);
  EXPECT_EQ(*file->records_exact(), 10.5);
  // The partial last record reads with zeros after its bytes.
  auto partial = file->read(11);
  ASSERT_TRUE(partial.ok());
  EXPECT_EQ(partial->ConfName.str(), std::string(13, 'x'));
  EXPECT_EQ(bytes_of(*partial), std::string(63, 'x') + std::string(63, '\0'));
}

TEST_F(ConfFileTest, WritesInPlaceAndAsTheNextRecord) {
  auto file = ConfFile::open("KESTO.DAT");
  ASSERT_TRUE(file.ok());
  ConfRecord first = sample_record();
  ConfRecord second = sample_record();
  second.ConfName.set("Second");
  ASSERT_TRUE(file->write(1, first).ok());
  ASSERT_TRUE(file->write(2, second).ok());
  first.NetId = -1;
  // Rewriting record 1 once record 2 exists shows that a write neither cuts the file short nor
  // moves what follows.
  ASSERT_TRUE(file->write(1, first).ok());
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(dir_.read("KESTO.DAT"), bytes_of(first) + bytes_of(second));
}

TEST_F(ConfFileTest, SharedReadOfAMissingFileFails) {
  auto file = ConfFile::open("KESTO.DAT", FileAccess::kReadShared);
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().number, kFileNotFound);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "KESTO.DAT"));
}

}  // namespace
}  // namespace kesto
