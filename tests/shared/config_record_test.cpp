/*
 * Pins the 256-byte ConfigRecord to fixed offsets and checks the width that DescWidth works out
 * from a field selection. The record tests go through bytes_of and decode_string, so offsets are
 * judged on the encoded bytes and not on the struct's layout in memory. The DescWidth tests run
 * one table of cases, each a string of nine three-character slots.
 */
#include "shared/config_record.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/golden_files.h"
#include "tests/support/scripted_run.h"

namespace kesto {
namespace {

std::string bytes_of(const ConfigRecord& r) {
  auto b = r.encode();
  return std::string(b.begin(), b.end());
}

// s may hold at most kSize bytes, since std::copy does not check the room in b; a shorter string
// is filled up with zeros.
ConfigRecord decode_string(const std::string& s) {
  std::array<std::uint8_t, ConfigRecord::kSize> b{};
  std::copy(s.begin(), s.end(), b.begin());
  return ConfigRecord::decode(b);
}

TEST(ConfigRecordTest, DefaultsAreTheNewFileByteForByte) {
  const std::string golden = testing::default_config_bytes();
  ASSERT_EQ(golden.size(), 256u);
  EXPECT_EQ(bytes_of(ConfigRecord::defaults()), golden);
}

TEST(ConfigRecordTest, EveryFieldRoundTripsAtItsOffset) {
  // Distinct bytes everywhere, so a field at a wrong offset or of a wrong
  // width shows up as a difference.
  std::string bytes(256, '\0');
  // 7 is odd, so i * 7 + 3 takes each of the 256 byte values once: byte 77 gives 542, which wraps
  // to 30.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  ConfigRecord r = decode_string(bytes);
  EXPECT_EQ(bytes_of(r), bytes);
  EXPECT_EQ(r.BbsTitle.bytes[0], 3);
  EXPECT_EQ(r.CnamesPath.bytes[0], static_cast<std::uint8_t>(77 * 7 + 3));
  EXPECT_EQ(r.CnfnPath.bytes[0], static_cast<std::uint8_t>(107 * 7 + 3));
  EXPECT_EQ(r.FieldSelection.bytes[0], static_cast<std::uint8_t>(137 * 7 + 3));
  EXPECT_EQ(r.ConfigReserved.bytes[0], static_cast<std::uint8_t>(204 * 7 + 3));
  EXPECT_EQ(r.MenuBox, static_cast<std::uint8_t>(198 * 7 + 3));
  EXPECT_EQ(r.ClearScreen, static_cast<std::uint8_t>(203 * 7 + 3));
  EXPECT_EQ(r.ConfigSpare[1], static_cast<std::uint8_t>(255 * 7 + 3));
}

// -2 is 0xFFFE, stored as FE FF, and the lowest value, -32768, is 0x8000, stored as 00 80.
TEST(ConfigRecordTest, IntegersAreLittleEndianSigned) {
  ConfigRecord r = ConfigRecord::defaults();
  r.MenuBoxColor = 0x1234;
  r.DataBoxColor = -2;
  r.LinesPerScreen = -32768;
  r.SortOrder = 2;
  std::string b = bytes_of(r);
  EXPECT_EQ(b.substr(164, 2), std::string("\x34\x12", 2));
  EXPECT_EQ(b.substr(194, 2), std::string("\xFE\xFF", 2));
  EXPECT_EQ(b.substr(196, 2), std::string("\x00\x80", 2));
  EXPECT_EQ(b.substr(252, 2), std::string("\x02\x00", 2));
  EXPECT_EQ(decode_string(b), r);
}

TEST(ConfigRecordTest, TextIsCutToItsWidth) {
  ConfigRecord r = ConfigRecord::defaults();
  r.CnamesPath.set(std::string(30, 'A'));
  // The C would land on byte 137 if the text ran past its 30 bytes; the default FieldSelection
  // must still begin there with NUM.
  r.CnfnPath.set(std::string(30, 'B') + "C");
  std::string b = bytes_of(r);
  EXPECT_EQ(b.substr(77, 30), std::string(30, 'A'));
  EXPECT_EQ(b.substr(107, 30), std::string(30, 'B'));
  EXPECT_EQ(b.substr(137, 3), "NUM");
}

struct DescWidthCase {
  const char* name;
  std::string selection;
  int width;
};
void PrintTo(const DescWidthCase& c, std::ostream* os) { *os << c.name; }

class DescWidthTest : public ::testing::TestWithParam<DescWidthCase> {};

TEST_P(DescWidthTest, FollowsTheSlots) { EXPECT_EQ(DescWidth(GetParam().selection), GetParam().width); }

std::string padded(std::string s) {
  s.resize(27, ' ');
  return s;
}

// The widths fit a start of 79 from which a counted NUM takes 5 and a counted DES 1: DES alone
// leaves 78, both leave 73, and NUM with DES behind a blank slot leaves 74. Without DES anywhere
// the width is 0, whatever else is selected.
INSTANTIATE_TEST_SUITE_P(Selections, DescWidthTest,
                         ::testing::Values(DescWidthCase{"AllNine", "NUMNAMDESSCRBLTDIRDORMSGNET", 25},
                                           DescWidthCase{"DesAlone", padded("DES"), 78},
                                           DescWidthCase{"NamDesNet", padded("NAMDESNET"), 55},
                                           DescWidthCase{"NoDes", padded("NUMNAMSCR"), 0},
                                           DescWidthCase{"Empty", std::string(27, ' '), 0},
                                           // The scan ends at the blank third slot; MSG after it is not counted.
                                           DescWidthCase{"StopsAtBlankSlot", padded("NUMDES   MSG"), 73},
                                           // Unknown content adds nothing and the scan goes on.
                                           DescWidthCase{"UnknownCodeSkipped", padded("XYZDESNUM"), 73},
                                           // DES after the blank slot still gives a width, from the slots before it.
                                           DescWidthCase{"DesAfterBlankSlot", padded("NUM   DES"), 74}),
                         kesto::testing::CaseName());

}  // namespace
}  // namespace kesto
