// The whole configuration program, driven through the scripted console in a
// fresh folder, checked on the screen and in the files it leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/config/kestoc_fixture.h"
#include "tests/config/kestoc_run.h"
#include "tests/support/host_words.h"
#include "tests/support/scripted_run.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {
namespace {

using ::testing::Contains;

// Plays scripted keys to the program and checks what it drew at each pause, what it sounded and
// which bytes it left in KESTO.CFG and KESTO.NET. A script is a list of strings split where the
// program pauses, so waits[i] is the screen after string i. The keys follow one walk: title,
// CNAMES path, CNFN path, the question about columns, eight options, network number, command line.
// A case that types into one field passes the others with Enter, so a field added or removed
// shifts the counts in the scripts. Expected records are compared by byte offset.
TEST_F(KestocTest, FirstRunCreatesBothFilesAndShowsTheDefaults) {
  // Enter at every field but the network number, which peeks.
  KestocRun run({"", "", std::string(12, '\r') + kPeek, std::string("\r") + kQuit});
  ASSERT_EQ(run.status, 0);
  // Three pauses are needed by the indexes below: one for each missing file and one for the peek.
  // ASSERT ends the test here, before an index could run past the end of waits.
  ASSERT_GE(run.waits.size(), 3u);
  const Snapshot& created_cfg = run.waits[0];
  EXPECT_EQ(created_cfg.text(12, 15, 48), "KESTO Configuration Does Not Exist...CREATING...");
  EXPECT_EQ(created_cfg.cell(12, 15).fg, 14);
  EXPECT_EQ(run.waits[1].text(12, 20, 40), "KESTO.NET File Not Found! CREATING IT...");

  const Snapshot& screen = run.waits[2];
  EXPECT_EQ(screen.text(1, 32, 19), "Kesto CONFIGURATION");
  // The field is 77 columns wide, 25 + 24 + 28, and the arrow brings the row to 79. Centring 24
  // characters would put 26 blanks in front, so the default is shown as it is stored and not
  // centred anew.
  EXPECT_EQ(screen.text(3, 1, 79), "=>" + std::string(25, ' ') + "Your BBS NAME goes Here!" + std::string(28, ' '));
  EXPECT_EQ(screen.text(5, 43, 30), "C:\\PCB\\MAIN\\CNAMES" + std::string(12, ' '));
  EXPECT_EQ(screen.text(7, 43, 30), "C:\\PCB\\GEN\\CNFN" + std::string(15, ' '));
  EXPECT_EQ(screen.text(9, 31, 1), "N");
  EXPECT_EQ(screen.text(14, 67, 2), "23");
  EXPECT_EQ(screen.text(16, 27, 1), "1");
  EXPECT_EQ(screen.text(19, 1, 13), "01" + std::string(11, ' '));
  // kPeek is answered with this message, and the pause on it is what yields the snapshot. The
  // number is then asked again, which is why the next string starts with an Enter before its
  // command.
  EXPECT_EQ(screen.text(18, 49, 24), "INVALID NETWORK NUMBER !");

  EXPECT_EQ(dir.read("KESTO.CFG"), default_config_bytes());
  EXPECT_EQ(dir.read("KESTO.NET"), blank_net_bytes());
  // The farewell comes after the last pause, so it is read from the console itself and not from a
  // snapshot.
  EXPECT_EQ(run.console.text_at(12, 25, 30), " GoodBye! From Kesto Config...");
  EXPECT_EQ(run.console.cell(12, 25).fg, 13);
}

// Each value goes from the file into its field and back on a plain Enter, so a field that trimmed,
// padded or centred what it was given would change the bytes.
TEST_F(KestocTest, SaveRewritesTheDefaultFilesUnchanged) {
  write_default_files();
  KestocRun run({enter_every_field() + kSave});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.CFG"), default_config_bytes());
  EXPECT_EQ(dir.read("KESTO.NET"), blank_net_bytes());
}

// A file shorter than its record holds no settings: it is treated as missing.
class ShortConfigTest : public KestocTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ShortConfigTest, IsReplacedByTheDefaults) {
  dir.write("KESTO.CFG", std::string(GetParam(), 'x'));
  dir.write("KESTO.NET", "FIDONET ");
  // KESTO.NET exists, so there is one notice and one empty string for it. Its eight bytes are far
  // fewer than 24 names take, yet the file is left as it is: the rule about short files is for the
  // record.
  KestocRun run({"", enter_every_field() + kQuit});
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.waits.size(), 1u);
  EXPECT_EQ(run.waits[0].text(12, 15, 48), "KESTO Configuration Does Not Exist...CREATING...");
  EXPECT_EQ(dir.read("KESTO.CFG"), default_config_bytes());
  EXPECT_EQ(dir.read("KESTO.NET"), "FIDONET ");
}

// The record is 256 bytes long, so 255 is the longest file that still counts as missing.
INSTANTIATE_TEST_SUITE_P(Lengths, ShortConfigTest, ::testing::Values(0u, 100u, 255u));

TEST_F(KestocTest, AnExistingRecordIsShownAndSavedByteForByte) {
  // Each replace puts in as many bytes as it takes out, which keeps the record at 256 bytes and
  // the later offsets in place. The title is at 0, the paths at 77 and 107, the columns at 137,
  // the lines per screen at 196, the six flags at 198 and the sort order at 252.
  std::string cfg = default_config_bytes();
  // 30 blanks before 13 characters is off-centre, since centring would give 32. The title must
  // come back like this, because Enter keeps the old one untouched.
  cfg.replace(0, 77, std::string(30, ' ') + "Night Owl BBS" + std::string(34, ' '));
  cfg.replace(137, 27, "NAMDESNET" + std::string(18, ' '));
  // The length is given because the literal holds zero bytes: a string made from the bare pointer
  // would end at the first of them.
  cfg.replace(164, 4, std::string("\x13\x00\x71\x00", 4));
  // 0x28 is 40, low byte first, which the screen shows in row 14.
  cfg.replace(196, 2, std::string("\x28\x00", 2));
  cfg.replace(198, 6, "NYNYNY");
  cfg.replace(204, 48, std::string(40, ' ') + "reserve!");
  // The first two bytes are sort order 2, seen in row 16. The two after it are not checked on the
  // screen but must survive the save, like the 48 bytes from 204.
  cfg.replace(252, 4, std::string("\x02\x00\x12\x34", 4));
  dir.write("KESTO.CFG", cfg);
  // 26 records: kestoc keeps the two it does not edit.
  std::string net = "FIDONET " + std::string(184, ' ') + "EXTRA-25EXTRA-26";
  // The 24 names that can be edited take 192 bytes, here 8 + 184, so the last 16 bytes lie behind
  // all that the editor changes.
  dir.write("KESTO.NET", net);

  KestocRun run({std::string(12, '\r') + kPeek, std::string("\r") + kSave});
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.waits.size(), 1u);
  const Snapshot& screen = run.waits[0];
  EXPECT_EQ(screen.text(3, 33, 13), "Night Owl BBS");
  EXPECT_EQ(screen.text(11, 1, 80), "│ Conference  │       Conference       " + std::string(31, ' ') + "│Network │");
  EXPECT_EQ(screen.text(14, 13, 1) + screen.text(14, 22, 1) + screen.text(14, 29, 1), "NYN");
  EXPECT_EQ(screen.text(14, 67, 2), "40");
  EXPECT_EQ(screen.text(16, 27, 1), "2");
  EXPECT_EQ(screen.text(19, 1, 13), "01 FIDONET   ");

  EXPECT_EQ(dir.read("KESTO.CFG"), cfg);
  EXPECT_EQ(dir.read("KESTO.NET"), net);
}

struct TitleCase {
  const char* name;
  // These keys must end the title field by themselves, with Enter, Esc or the 77th character,
  // because the test adds just the twelve Enters for the fields after it.
  std::string keys;
  std::string stored;
};
// googletest finds this overload by the type of its argument and prints the case name in a
// failure, not the raw bytes of the struct.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class TitleTest : public KestocTest, public ::testing::WithParamInterface<TitleCase> {};

// When the blanks do not divide evenly, the odd one goes to the right: 8 characters leave 69
// blanks, 34 in front and 35 behind.
TEST_P(TitleTest, IsStoredCentredIn77Columns) {
  write_default_files();
  KestocRun run({GetParam().keys + std::string(12, '\r') + kSave});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(cfg_field(dir.read("KESTO.CFG"), 0, 77), GetParam().stored);
}

const std::string kDefaultTitle = std::string(25, ' ') + "Your BBS NAME goes Here!" + std::string(28, ' ');
const std::string k77 = std::string(40, 'K') + std::string(37, 'z');

INSTANTIATE_TEST_SUITE_P(Titles, TitleTest,
                         ::testing::Values(TitleCase{"EightCharacters", "Kesto BB\r",
                                                     std::string(34, ' ') + "Kesto BB" + std::string(35, ' ')},
                                           // The 77th character ends the field: no Enter follows.
                                           TitleCase{"SeventySevenWithoutEnter", k77, k77},
                                           TitleCase{"BackspaceCorrects", "ABX\bC\r",
                                                     std::string(37, ' ') + "ABC" + std::string(37, ' ')},
                                           TitleCase{"EnterKeepsTheOldTitle", "\r", kDefaultTitle},
                                           TitleCase{"EscKeepsTheOldTitle", "Abc\x1b", kDefaultTitle}),
                         kesto::testing::CaseName());

// The file lies at Pcb/Main/cnames and is asked for as PCB\main\CNAMES, so the search ignores
// case, while the record keeps the spelling that was typed. The file is empty: existing is enough.
TEST_F(KestocTest, CnamesPathMustNameAnExistingFile) {
  write_default_files();
  dir.write("drive_c/Pcb/Main/cnames", "");
  // The variable maps drive C: to a folder inside the test's own, so that DOS paths lead to files
  // the test has made.
  const KestocRun::Environment env = {{"KESTO_DRIVE_C", (dir.path() / "drive_c").string()}};
  KestocRun run({"\rC:\\PCB\\NONE\\CNAMES\r",
                 "\x1b",  // Esc counts as a name that is not found
                 std::string("c:\\PCB\\main\\CNAMES\r") + std::string(11, '\r') + kSave},
                env);
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.waits.size(), 2u);
  for (const Snapshot& refused : run.waits) {
    EXPECT_EQ(refused.text(6, 43, 21), "File not Found!      ");
    EXPECT_EQ(refused.cell(6, 43).fg, 31);
  }
  EXPECT_GE(run.console.bell_count(), 2);
  // The two refusals pause for four seconds in all.
  EXPECT_EQ(run.console.waited_seconds(), 4.0);
  EXPECT_EQ(cfg_field(dir.read("KESTO.CFG"), 77, 30), "c:\\PCB\\main\\CNAMES" + std::string(12, ' '));
}

TEST_F(KestocTest, CnamesNotFoundSaysWhyOnTheBottomRow) {
  write_default_files();
  dir.write("drive_c/PCB/MAIN/CNAMES", "");
  const KestocRun::Environment env = {{"KESTO_DRIVE_C", (dir.path() / "drive_c").string()}};
  // After the refusal an Enter leaves the CNAMES field without another check. The twelve Enters
  // are for that field, the CNFN path, the question, the eight options and the network number.
  KestocRun run({"\rC:\\PCB\\MAIN\\CNAMEZ\r", std::string(12, '\r') + kSave}, env);
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.waits.size(), 1u);
  const std::string why = "C:\\PCB\\MAIN\\CNAMEZ -> " + (dir.path() / "drive_c" / "PCB" / "MAIN" / "CNAMEZ").string() +
                          ": " + std::string(kMissingFileWords) + " (error 53)";
  // The length of the temporary folder's path decides which form appears. A text of 80 or more
  // characters loses its beginning, so that the reason and the error number at its end stay
  // visible: 100 characters become "..." and the last 76, which is 79 columns.
  const std::string shown = why.size() < 80 ? why : "..." + why.substr(why.size() - 76);
  EXPECT_EQ(run.waits[0].text(25, 1, static_cast<int>(shown.size())), shown);
  EXPECT_EQ(run.waits[0].text(6, 43, 21), "File not Found!      ");
}

// The menu written over CNAMES or a file of the suite would destroy it.
TEST_F(KestocTest, CnfnPathOverAnInputIsRefusedAndEditedAgain) {
  write_default_files();
  dir.write("drive_c/PCB/MAIN/CNAMES", "");
  const KestocRun::Environment env = {{"KESTO_DRIVE_C", (dir.path() / "drive_c").string()}};
  // The first path differs from the CNAMES setting only in case and is still recognised. The last
  // one is accepted although the test makes no GEN folder, because an output file need not exist
  // yet. Ten Enters then cover the question, the eight options and the network number.
  KestocRun run({"\r\rc:\\pcb\\main\\cnames\r", "KESTO.DAT\r", "C:\\PCB\\GEN\\MENU\r" + std::string(10, '\r') + kSave},
                env);
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.waits.size(), 2u);
  const std::string refusal = "The CNFN file would overwrite CNAMES! Give the menu a file of its own.";
  // Comparing all 80 columns shows that nothing else is left standing on the row behind the
  // message.
  EXPECT_EQ(run.waits[0].text(25, 1, 80), refusal + std::string(80 - refusal.size(), ' '));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(run.waits[0].color(25, 1), (Color{12, 0}));
  EXPECT_EQ(run.waits[1].text(25, 1, 40), "The CNFN file would overwrite KESTO.DAT!");
  EXPECT_EQ(cfg_field(dir.read("KESTO.CFG"), 107, 30), "C:\\PCB\\GEN\\MENU" + std::string(15, ' '));
  EXPECT_EQ(dir.read("drive_c/PCB/MAIN/CNAMES"), "");
}

// A menu replaces only a menu: not PCBoard's own files, not a binary file.
TEST_F(KestocTest, CnfnPathOverAFileThatIsNoMenuIsRefusedAndEditedAgain) {
  write_default_files();
  dir.write("drive_c/PCB/PCBOARD.DAT", "*** PCBoard Version 15.0\r\n");
  // The zero bytes and those above 0x7F make this file binary. PCBOARD.DAT above holds plain text,
  // so a check for binary content alone would let it through, and CNFN below is a text menu that
  // may be replaced.
  dir.write("drive_c/PCB/MAIN/MSGS", std::string("\x00\x00\x80\x84", 4) + std::string(124, ' '));
  dir.write("drive_c/PCB/GEN/CNFN", "@X0F old menu\r\n");
  const KestocRun::Environment env = {{"KESTO_DRIVE_C", (dir.path() / "drive_c").string()}};
  KestocRun run(
      {"\r\rC:\\PCB\\PCBOARD.DAT\r", "c:\\pcb\\main\\msgs\r", "C:\\PCB\\GEN\\CNFN\r" + std::string(10, '\r') + kSave},
      env);
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.waits.size(), 2u);
  const std::string settings = "The CNFN file would overwrite PCBOARD.DAT, one of PCBoard's own files!";
  EXPECT_EQ(run.waits[0].text(25, 1, 80), settings + std::string(80 - settings.size(), ' '));
  EXPECT_EQ(run.waits[0].color(25, 1), (Color{12, 0}));
  const std::string binary = "The CNFN file would overwrite MSGS, a binary file and no display file!";
  EXPECT_EQ(run.waits[1].text(25, 1, 80), binary + std::string(80 - binary.size(), ' '));
  EXPECT_EQ(cfg_field(dir.read("KESTO.CFG"), 107, 30), "C:\\PCB\\GEN\\CNFN" + std::string(15, ' '));
  EXPECT_EQ(dir.read("drive_c/PCB/PCBOARD.DAT"), "*** PCBoard Version 15.0\r\n");
}

// No drive is mapped in this run, so there is no host file to compare with. The CNFN path is then
// stored as typed, unlike a typed CNAMES path, which must lead to a file.
TEST_F(KestocTest, CnfnPathOnADriveNotMappedHereIsTaken) {
  write_default_files();
  KestocRun run({"\r\rD:\\NOWHERE\\CNFN\r" + std::string(10, '\r') + kSave});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(cfg_field(dir.read("KESTO.CFG"), 107, 30), "D:\\NOWHERE\\CNFN" + std::string(15, ' '));
}

struct PathLengthCase {
  const char* name;
  std::string path;
  std::string keys;  // a full field ends without Enter
  bool warned;
};
void PrintTo(const PathLengthCase& c, std::ostream* os) { *os << c.name; }

class PathLengthTest : public KestocTest, public ::testing::WithParamInterface<PathLengthCase> {};

// A path of exactly 30 characters looks the same as a longer one that was cut off, so the warning
// appears even when the path is complete. It is still on the bottom row at the peek, nine fields
// later.
TEST_P(PathLengthTest, AFullFieldIsSaidToBeMaybeCut) {
  write_default_files();
  const PathLengthCase& c = GetParam();
  KestocRun run({"\r\r" + c.keys + std::string(9, '\r') + kPeek, std::string("\r") + kSave});
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.waits.size(), 1u);
  const std::string warning = "The path fills its field and may be cut: map a long host path to a drive letter";
  EXPECT_EQ(run.waits[0].text(25, 1, 79), c.warned ? warning : std::string(79, ' '));
  // No path may exceed 30 characters here, or the unsigned subtraction would wrap round to a huge
  // count of blanks.
  EXPECT_EQ(cfg_field(dir.read("KESTO.CFG"), 107, 30), c.path + std::string(30 - c.path.size(), ' '));
}

const std::string kHostPath30 = "/srv/bbs/pcboard/gen/conf/CNFN";

INSTANTIATE_TEST_SUITE_P(Paths, PathLengthTest,
                         ::testing::Values(PathLengthCase{"FillsTheField", kHostPath30, kHostPath30, true},
                                           PathLengthCase{"OneShort", kHostPath30.substr(1),
                                                          kHostPath30.substr(1) + "\r", false}),
                         kesto::testing::CaseName());

struct SelectionCase {
  const char* name;
  // The keys are Y, the letters, an Enter or Esc that ends the list, and an Enter for the
  // question, which is asked again after each list. Only N, or Enter, leads on to the options.
  std::string keys;  // answers to the question and the typed letters
  std::string stored;
  std::string title_row;  // row 11 of the preview
  // Zero means that no tone is looked for, so the cases without one leave the member out.
  double tone = 0;        // a tone the keys must play
};
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class FieldSelectionTest : public KestocTest, public ::testing::WithParamInterface<SelectionCase> {};

// Each letter stores a code of three characters, U giving NUM and A giving NAM, and nine codes
// fill the 27 bytes. DES is added at the end when D was not typed, so YUA gives NUMNAMDES.
TEST_P(FieldSelectionTest, StoresTheTypedColumnsAndPreviewsThem) {
  write_default_files();
  const SelectionCase& c = GetParam();
  KestocRun run({"\r\r\r" + c.keys + std::string(8, '\r') + kPeek, std::string("\r") + kSave});
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.waits.size(), 1u);
  EXPECT_EQ(cfg_field(dir.read("KESTO.CFG"), 137, 27), c.stored);
  EXPECT_EQ(run.waits[0].text(11, 1, 80), c.title_row);
  EXPECT_EQ(run.waits[0].text(9, 31, 1), "N");
  if (c.tone != 0) {
    EXPECT_THAT(run.console.tones(), Contains(ToneEvent{c.tone, 0.25}));
  }
}

// The title of the description column, 24 columns wide. That column takes whatever the others
// leave of the 80: for UADN they use 4 + 13 + 8 and the five borders 5 more, which leaves 50, the
// title and 26 blanks.
const std::string kConf = "       Conference       ";

INSTANTIATE_TEST_SUITE_P(
    Selections, FieldSelectionTest,
    ::testing::Values(
        SelectionCase{"UADN", "YUADN\r\r", "NUMNAMDESNET" + std::string(15, ' '),
                      "│Conf│ Conference  │" + kConf + std::string(26, ' ') + "│Network │"},
        SelectionCase{"DescriptionAppended", "YUA\r\r", "NUMNAMDES" + std::string(18, ' '),
                      "│Conf│ Conference  │" + kConf + std::string(35, ' ') + "│"},
        SelectionCase{"EscAtOnce", "Y\x1b\r", "DES" + std::string(24, ' '), "│" + kConf + std::string(54, ' ') + "│"},
        SelectionCase{"EnterAtOnce", "Y\r\r", "DES" + std::string(24, ' '), "│" + kConf + std::string(54, ' ') + "│"},
        SelectionCase{"RepeatedLetter", "YAA\r\r", "NAMDES" + std::string(21, ' '),
                      "│ Conference  │" + kConf + std::string(40, ' ') + "│", 1200},
        SelectionCase{"UnknownLetter", "YXU\r\r", "NUMDES" + std::string(21, ' '),
                      "│Conf│" + kConf + std::string(49, ' ') + "│", 1566},
        SelectionCase{"ZeroAddsNoColumn", "YU0\r\r", "NUMDES" + std::string(21, ' '),
                      "│Conf│" + kConf + std::string(49, ' ') + "│"},
        // All ten keys end the step by themselves; Enter then answers the question.
        SelectionCase{"AllTenKeys", "YNMOIBSDAU0\r", "NETMSGDORDIRBLTSCRDESNAMNUM",
                      "│Network │# of│DOOR│File│# of│Scr-│" + kConf + " │ Conference  │Conf│"},
        SelectionCase{"BackspaceDropsTheLastLetter", "YUA\b\r\r", "NUMDES" + std::string(21, ' '),
                      "│Conf│" + kConf + std::string(49, ' ') + "│"},
        SelectionCase{"LowerCaseIsCapital", "yuadn\r\r", "NUMNAMDESNET" + std::string(15, ' '),
                      "│Conf│ Conference  │" + kConf + std::string(26, ' ') + "│Network │"},
        SelectionCase{"TwoRunsKeepTheLast", "YSU\rYU\r\r", "NUMDES" + std::string(21, ' '),
                      "│Conf│" + kConf + std::string(49, ' ') + "│"},
        SelectionCase{"NoKeepsTheSelection", "N", "NUMNAMDESSCRBLTDIRDORMSGNET",
                      "│Conf│ Conference  │" + kConf + " │Scr-│# of│File│DOOR│# of│Network │"}),
    kesto::testing::CaseName());

struct OptionsCase {
  const char* name;
  // The order typed differs from the order stored: four flags, the lines, the totals flag, the
  // sort order and the clear-screen flag.
  std::string keys;   // the eight options
  std::string flags;  // MenuBox TitleBox DataBox ZeroSuppress CnfnTotals ClearScreen
  std::string lines;  // LinesPerScreen, little-endian
  std::string sort;   // SortOrder, little-endian
};
void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

class OptionsTest : public KestocTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsTest, FollowTheirRules) {
  write_default_files();
  const OptionsCase& c = GetParam();
  // The four Enters pass the title, both paths and the question; the one after the keys leaves the
  // network number.
  KestocRun run({"\r\r\r\r" + c.keys + "\r" + kSave});
  ASSERT_EQ(run.status, 0);
  const std::string cfg = dir.read("KESTO.CFG");
  EXPECT_EQ(cfg_field(cfg, 198, 6), c.flags);
  EXPECT_EQ(cfg_field(cfg, 196, 2), c.lines);
  EXPECT_EQ(cfg_field(cfg, 252, 2), c.sort);
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsTest,
                         ::testing::Values(
                             // "0" turns paging off; sort order "3" is refused silently.
                             OptionsCase{"ZeroLinesAndSortThree", "NNNN0\rN3N", "NNNNNN", std::string("\x00\x00", 2),
                                         std::string("\x01\x00", 2)},
                             // Two digits need no Enter; Enter keeps a flag, other keys are refused.
                             OptionsCase{"TwoDigitsAndKeptFlags", "nYnY99\r0XN", "NYNYYN", std::string("\x63\x00", 2),
                                         std::string("\x00\x00", 2)},
                             // A letter is refused, "," is taken, and the leading digits count.
                             OptionsCase{"LinesFromLeadingDigits", "\r\r\r\rA7,\r2\r", "YYYYYY",
                                         std::string("\x07\x00", 2), std::string("\x02\x00", 2)},
                             OptionsCase{"LinesNotStartingWithADigitKeepTheOld", "\r\r\r\r,5\r\r\r", "YYYYYY",
                                         std::string("\x17\x00", 2), std::string("\x01\x00", 2)}),
                         kesto::testing::CaseName());

TEST_F(KestocTest, RefusedKeysSoundTheirTones) {
  write_default_files();
  // X at a flag; A in the lines field; Z at the command line.
  KestocRun run({"\r\r\r\rX\r\r\r\rA\r\r\r\r\rZ" + std::string(kQuit)});
  ASSERT_EQ(run.status, 0);
  const auto& tones = run.console.tones();
  EXPECT_THAT(tones, Contains(ToneEvent{1100, 0.15}));
  EXPECT_THAT(tones, Contains(ToneEvent{2000, 0.75}));
  EXPECT_THAT(tones, Contains(ToneEvent{600, 0.5}));
  // The sweep has 14 tones, 76 hertz apart. Each is looked for by itself, so their order is not
  // checked.
  for (int hertz = 1000; hertz <= 1988; hertz += 76) EXPECT_THAT(tones, Contains(ToneEvent{double(hertz), 0.25}));
}

TEST_F(KestocTest, NetworkTwentyFiveIsRefused) {
  write_default_files();
  // 25 is one more than the highest network that can be edited, and its second digit ends the
  // field without an Enter.
  KestocRun run({std::string(12, '\r') + "25", std::string("\r") + kSave});
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.waits.size(), 1u);
  EXPECT_EQ(run.waits[0].text(18, 49, 24), "INVALID NETWORK NUMBER !");
  EXPECT_EQ(run.waits[0].cell(18, 49).fg, 27);
  EXPECT_EQ(run.waits[0].cell(18, 49).bg, 6);
  EXPECT_EQ(run.console.waited_seconds(), 1.0);
  EXPECT_GE(run.console.bell_count(), 1);
  EXPECT_EQ(dir.read("KESTO.NET"), blank_net_bytes());
}

// The two ways to leave the command line, shared by both tests below, which type the same keys and
// differ only in what the files must hold.
struct EndCase {
  const char* name;
  const char* command;
  bool saved;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class NetworkNameTest : public KestocTest, public ::testing::WithParamInterface<EndCase> {};

// A three-letter name for network 5 is listed at once and written only on S.
TEST_P(NetworkNameTest, ReachesTheFileOnlyOnSave) {
  write_default_files();
  KestocRun run({std::string(12, '\r') + "5\rABC\r" + kPeek, std::string("\r") + GetParam().command});
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.waits.size(), 1u);
  const Snapshot& screen = run.waits[0];
  // Each network takes 13 columns and six stand in a row, so network 5 starts at column 1 + 4 * 13
  // = 53, its name three columns further on.
  EXPECT_EQ(screen.text(19, 53, 13), "05 ABC       ");
  EXPECT_EQ(screen.cell(19, 53).fg, 6);
  EXPECT_EQ(screen.cell(19, 56).fg, 2);
  const std::string expected =
      GetParam().saved ? std::string(32, ' ') + "ABC     " + std::string(152, ' ') : blank_net_bytes();
  EXPECT_EQ(dir.read("KESTO.NET"), expected);
}

// C walks again with the values in memory; Q then discards them all.
TEST_P(NetworkNameTest, ChangeWalksAgainWithTheChangedValues) {
  write_default_files();
  // Eleven Enters lead from the CNAMES path to the network number. After the name an empty number
  // ends the network editing, and C answers the command line.
  const std::string first_walk = "Kesto BB\r" + std::string(11, '\r') + "5\rABC\r\rC";
  KestocRun run({first_walk + std::string(12, '\r') + kPeek, std::string("\r") + GetParam().command});
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.waits.size(), 1u);
  const Snapshot& second_walk = run.waits[0];
  EXPECT_EQ(second_walk.text(3, 37, 8), "Kesto BB");
  EXPECT_EQ(second_walk.text(19, 53, 13), "05 ABC       ");
  const std::string cfg = dir.read("KESTO.CFG");
  if (GetParam().saved) {
    EXPECT_EQ(cfg_field(cfg, 0, 77), std::string(34, ' ') + "Kesto BB" + std::string(35, ' '));
    EXPECT_EQ(dir.read("KESTO.NET").substr(32, 8), "ABC     ");
  } else {
    EXPECT_EQ(cfg, default_config_bytes());
    EXPECT_EQ(dir.read("KESTO.NET"), blank_net_bytes());
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, NetworkNameTest,
                         ::testing::Values(EndCase{"Quit", "Q", false}, EndCase{"Save", "S", true}),
                         kesto::testing::CaseName());

TEST_F(KestocTest, EndOfInputEndsWithoutWriting) {
  write_default_files();
  // The keys run out at the question about columns, after a new title has been taken into memory.
  // The program must end with a failure status and still say goodbye.
  KestocRun run({"Changed\r\r\r"});
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(dir.read("KESTO.CFG"), default_config_bytes());
  EXPECT_EQ(dir.read("KESTO.NET"), blank_net_bytes());
  EXPECT_EQ(run.console.text_at(12, 25, 30), " GoodBye! From Kesto Config...");
}

TEST_F(KestocTest, AFolderInPlaceOfTheNetworkFileIsReportedAndNothingIsLost) {
  dir.write("KESTO.CFG", default_config_bytes());
  std::filesystem::create_directory(dir.path() / "KESTO.NET");
  // Both pauses come from KESTO.NET, since the record exists. The failed S leaves the command line
  // open, so a Q must follow; after a save that works, S ends the program by itself.
  KestocRun run({"", "", "Kesto BB\r" + std::string(12, '\r') + "SQ"});
  EXPECT_EQ(run.status, 0);
  ASSERT_GE(run.waits.size(), 2u);
  EXPECT_EQ(run.waits[1].text(1, 1, 32), "ERROR! KESTO.NET File Not Found ");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "KESTO.NET"));
  // The record was written before the names failed.
  EXPECT_EQ(cfg_field(dir.read("KESTO.CFG"), 0, 77), std::string(34, ' ') + "Kesto BB" + std::string(35, ' '));
}

}  // namespace
}  // namespace kesto::testing
