// The five counts of a conference from the list files and the message base.
// (FIFOs in place of the files: posix/conference_counts_fifo_test.cpp.)
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/update/pcboard_tree.h"

namespace kesto::testing {
namespace {

using Conferences = std::vector<Conference>;

// Each case runs through the one test body below: setup writes files to the drive folder and names
// them in the conference list, the list becomes CNAMES, the update runs, and the record of one
// conference is compared with five counts. Captureless lambdas convert to the plain function
// pointer.
struct CountCase {
  const char* case_name;
  void (*setup)(PcboardTree& tree, Conferences& list);
  // Counted from 0, as in the list; the test adds 1 because record() counts from 1.
  std::size_t conference;
  // In the order in which the record stores them, two bytes each from byte 90.
  std::array<std::int16_t, 5> counts;  // Scr Blt Dir Dor Msg
};

// The main board cases share this spelling, since a conference's list is skipped only when its
// name matches the main board's letter for letter.
constexpr const char* kMainBlt = "C:\\PCB\\MAIN\\BLT.LST";

const CountCase kCases[] = {
    {"Bulletins90BytesAreThree",
     [](PcboardTree& t, Conferences& l) {
       // A bulletin entry takes 30 bytes, so 90 / 30 = 3.
       t.put("C:\\B.LST", std::string(90, 'b'));
       l[1].bulletins = "C:\\B.LST";
     },
     1,
     {0, 3, 0, 0, 0}},
    {"Bulletins45BytesRoundUpToTwo",
     [](PcboardTree& t, Conferences& l) {
       // 45 / 30 = 1.5, which rounds up to 2; cutting off the fraction would give 1.
       t.put("C:\\B.LST", std::string(45, 'b'));
       l[1].bulletins = "C:\\B.LST";
     },
     1,
     {0, 2, 0, 0, 0}},
    {"Bulletins75BytesRoundToEvenTwo",
     [](PcboardTree& t, Conferences& l) {
       // 75 / 30 = 2.5 lies halfway and goes to the even 2, where rounding halves up would give 3.
       t.put("C:\\B.LST", std::string(75, 'b'));
       l[1].bulletins = "C:\\B.LST";
     },
     1,
     {0, 2, 0, 0, 0}},
    {"ScriptsOf60AndDirectoriesOf96Bytes",
     [](PcboardTree& t, Conferences& l) {
       // 180 / 60 = 3 scripts and 384 / 96 = 4 directories; the two sizes differ, so a mixed-up
       // divisor shows.
       t.put("C:\\S.LST", std::string(180, 's'));
       t.put("C:\\D.LST", std::string(96 * 4, 'd'));
       l[1].scripts = "C:\\S.LST";
       l[1].directories = "C:\\D.LST";
     },
     1,
     {3, 0, 4, 0, 0}},
    {"EmptyListsAreZero",
     [](PcboardTree& t, Conferences& l) {
       for (const char* f : {"C:\\S.LST", "C:\\B.LST", "C:\\D.LST", "C:\\R.LST"}) t.put(f, "");
       l[1].scripts = "C:\\S.LST";
       l[1].bulletins = "C:\\B.LST";
       l[1].directories = "C:\\D.LST";
       l[1].doors = "C:\\R.LST";
     },
     1,
     {0, 0, 0, 0, 0}},
    {"DoorListWithoutFinalLineEndCountsItsLastLine",
     [](PcboardTree& t, Conferences& l) {
       // Doors are counted by lines, not bytes: two line ends, yet three doors.
       t.put("C:\\R.LST", "CHAT,,0\r\nGAME,,0\r\nMAIL,,0");
       l[1].doors = "C:\\R.LST";
     },
     1,
     {0, 0, 0, 3, 0}},
    {"DoorListWithFinalLineEnd",
     [](PcboardTree& t, Conferences& l) {
       // The final line end closes the second door and starts no third one.
       t.put("C:\\R.LST", "CHAT,,0\r\nGAME,,0\r\n");
       l[1].doors = "C:\\R.LST";
     },
     1,
     {0, 0, 0, 2, 0}},
    {"MainBoardCountsItsOwnLists",
     [](PcboardTree& t, Conferences& l) {
       t.put(kMainBlt, std::string(90, 'b'));
       l[0].bulletins = kMainBlt;
       l[5].bulletins = kMainBlt;
     },
     0,
     {0, 3, 0, 0, 0}},
    {"ConferenceNamingTheMainBoardListGetsZero",
     [](PcboardTree& t, Conferences& l) {
       t.put(kMainBlt, std::string(90, 'b'));
       l[0].bulletins = kMainBlt;
       l[5].bulletins = kMainBlt;
     },
     5,
     {0, 0, 0, 0, 0}},
    {"MainBoardListInOtherLetterCaseIsCounted",
     [](PcboardTree& t, Conferences& l) {
       t.put(kMainBlt, std::string(90, 'b'));
       l[0].bulletins = kMainBlt;
       // Differs from kMainBlt in letter case alone, so it does not pass for the main board's
       // list, yet it still leads to the same 90 bytes.
       l[5].bulletins = "c:\\pcb\\main\\blt.lst";
     },
     5,
     {0, 3, 0, 0, 0}},
    {"MessageBaseWithZeroBytesIsZero",
     [](PcboardTree& t, Conferences& l) {
       t.put("C:\\MSGS", message_base({0, 0, 0, 0}));
       l[1].message_base = "C:\\MSGS";
     },
     1,
     {0, 0, 0, 0, 0}},
    {"MessageBaseOfTen",
     [](PcboardTree& t, Conferences& l) {
       // Bytes 8-11 are a Microsoft binary float, lowest byte first: exponent 0x84 gives 2^4 = 16,
       // the mantissa 0.625, and 16 * 0.625 = 10.
       t.put("C:\\MSGS", message_base({0, 0, 0x20, 0x84}));
       l[1].message_base = "C:\\MSGS";
     },
     1,
     {0, 0, 0, 0, 10}},
    {"MessageNumberRoundsHalfToEven",
     [](PcboardTree& t, Conferences& l) {
       // Exponent 0x82 gives 4 * 0.625 = 2.5, stored as the even 2.
       t.put("C:\\MSGS", message_base({0, 0, 0x20, 0x82}));
       l[1].message_base = "C:\\MSGS";
     },
     1,
     {0, 0, 0, 0, 2}},
    {"MessageBaseOfTheMainBoardIsCountedAgain",
     [](PcboardTree& t, Conferences& l) {
       // 65535 does not fit the signed 16-bit field and is held at 32767. Unlike a bulletin list,
       // a base shared with the main board is counted for both.
       t.put("C:\\MSGS", message_base({0, 0xFF, 0x7F, 0x90}));  // 65535
       l[0].message_base = "C:\\MSGS";
       l[1].message_base = "C:\\MSGS";
     },
     1,
     {0, 0, 0, 0, 32767}},
    {"ShortMessageBaseIsZero",
     [](PcboardTree& t, Conferences& l) {
       // Seven bytes end before byte 8, where the number starts.
       t.put("C:\\MSGS", "1234567");
       l[1].message_base = "C:\\MSGS";
     },
     1,
     {0, 0, 0, 0, 0}},
    {"MissingFilesAndFoldersAreZero",
     [](PcboardTree&, Conferences& l) {
       l[1].scripts = "C:\\NONE\\S.LST";
       l[1].bulletins = "C:\\B.LST";
       // Only KESTO_DRIVE_C is set in this tree, so drive D: leads to no host folder at all.
       l[1].directories = "D:\\D.LST";
       l[1].doors = "C:\\R.LST";
       l[1].message_base = "C:\\MSGS";
     },
     1,
     {0, 0, 0, 0, 0}},
    // CNAMES in upper case, the files on disk in lower case: the first name
    // is found through the folder's listing, the next from the listing.
    {"FilesStoredInOtherLetterCaseAreCounted",
     [](PcboardTree& t, Conferences& l) {
       t.put("C:\\PCB\\CONF\\blt.lst", std::string(60, 'b'));
       t.put("C:\\PCB\\CONF\\doors.lst", "A\r\nB\r\n");
       t.put("C:\\PCB\\CONF\\msgs", message_base({0, 0, 0x20, 0x82}));
       l[1].bulletins = "C:\\PCB\\CONF\\BLT.LST";
       l[1].doors = "C:\\PCB\\CONF\\DOORS.LST";
       l[1].message_base = "C:\\PCB\\CONF\\MSGS";
     },
     1,
     {0, 2, 0, 2, 2}},
    {"FolderInPlaceOfAListIsZero",
     [](PcboardTree& t, Conferences& l) {
       std::filesystem::create_directories(t.host("C:\\B.LST"));
       l[1].bulletins = "C:\\B.LST";
     },
     1,
     {0, 0, 0, 0, 0}},
};

// PcboardTree is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Counts : public PcboardTree, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counts, StoresTheCountsOfTheConference) {
  Conferences list;
  // Six conferences, because the cases use indexes up to 5.
  for (int i = 0; i < 6; ++i) list.push_back({.name = "Conf " + std::to_string(i)});
  GetParam().setup(*this, list);
  cnames(list);

  auto outcome = run();

  ASSERT_EQ(outcome.exit_status, 0);
  // Conference 5, for example, is record 6 and starts at byte 5 * 126 = 630.
  const std::string rec = record(data(), GetParam().conference + 1);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(get16(rec, 90 + 2 * i), GetParam().counts[i]) << "count " << i;
  // Missing files and folders in place of lists must count as zero without being reported as a
  // sharing problem.
  EXPECT_FALSE(screen_has("SHARE")) << console_.screen_text();
}

// GoogleTest needs case names that are unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Counts, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.case_name; });

// A message base written by a BBS (see tests/data/realdata/msgs/README.md),
// in a block laid out like a real CNAMES entry of an echo conference.
TEST_F(PcboardTree, CountsTheActiveMessagesOfARealMessageBase) {
  const std::string real = read_file(std::filesystem::path(KESTO_SOURCE_DIR) / "tests/data/realdata/msgs/test");
  // read_file gives an empty string for a file it cannot open, so this stops the test before a
  // missing sample passes for a wrong count.
  ASSERT_EQ(real.size(), 1152u);
  put("C:\\PCB\\MAIN\\MSGS", real);
  cnames({{.name = "Main Board", .message_base = "C:\\PCB\\MAIN\\MSGS"},
          {.name = "Echo Net", .echo = "-1", .message_base = "C:\\PCB\\MAIN\\MSGS", .security = "20"}});

  run();

  // Compares both records whole, so a stray change in any other field fails too.
  EXPECT_EQ(data(), golden({.name = "Main Board", .counts = {0, 0, 0, 0, 4}}) +
                        golden({.name = "Echo Net", .counts = {0, 0, 0, 0, 4}, .net = -1, .security = 20}));
  const int row = row_starting("CONF#   0 Main Board");
  EXPECT_EQ(console_.text_at(row, 57, 9), " Msg:   4");
  // Column 65 is the last of the nine read above and holds the digit 4.
  EXPECT_EQ(console_.cell(row, 65).fg, 14);
}

}  // namespace
}  // namespace kesto::testing
