// A display file replaces an old menu, never a file that cannot be one.
#include "shared/files/display_file_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/scripted_run.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

// One file laid before the check, and the answer wanted. The name counts as much as the bytes:
// some names are refused even over an empty or plain text file.
struct CheckCase {
  const char* name;
  std::string file_name;
  std::optional<std::string> bytes;    // nullopt: no file
  std::optional<std::string> refusal;  // the description given, nullopt when replaced
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

// Bytes above 0x7F (the line-drawing ones) and a form feed belong in a menu, so neither may count
// as binary.
const std::string kOldMenu =
    "@X07@CLS@@POFF@@X0F\xDA\xC4\xC4\xBF@X07\r\n@X0F\xB3@X1F Main Board \xB0\xB1\xB2@X07\r\n@MORE@\x0C\r\n@PON@\r\n";
// Escape, tab and the closing Ctrl-Z (0x1A) are control bytes that a display file may hold too.
const std::string kAnsiMenu = "\x1b[2J\x1b[1;37;44m Conferences \x1b[0m\r\n\t\xC9\xCD\xBB\r\n\x1a";
// An ANSI picture's description record after its Ctrl-Z: binary, never shown.
const std::string kAnsiWithRecord = kAnsiMenu + "SAUCE00" + std::string(20, '\0') + "\x01\x02";

// Two cases fix the edge of the looked-at part: after kDisplayCheckBytes of 'x', NULs pass; with
// one 'x' fewer, 0x01 falls on the last byte looked at and is refused. PCBoard's own names match
// in either case, and the description repeats the spelling given.
const CheckCase kCases[] = {
    {"OldMenu", "CNFN", kOldMenu, std::nullopt},
    {"AnsiMenu", "CNFN20", kAnsiMenu, std::nullopt},
    {"AnsiPictureWithItsRecord", "CNFN.ANS", kAnsiWithRecord, std::nullopt},
    {"EmptyFile", "CNFN", "", std::nullopt},
    {"MissingFile", "CNFN", std::nullopt, std::nullopt},
    {"ControlBytesPastTheLookedAtPart", "CNFN", std::string(kDisplayCheckBytes, 'x') + std::string(8, '\0'),
     std::nullopt},
    {"NulByte", "USERS.DAT", std::string("Sysop") + '\0' + "x", "USERS.DAT, a binary file and no display file"},
    {"BellAndBackspace", "MAIN.MSG", "text\x07\x08", "MAIN.MSG, a binary file and no display file"},
    {"ControlByteNearTheEndOfTheLookedAtPart", "MSGS", std::string(kDisplayCheckBytes - 1, 'x') + "\x01",
     "MSGS, a binary file and no display file"},
    {"PcboardSettings", "PCBOARD.DAT", "*** PCBoard Version 15.0 data file\r\n",
     "PCBOARD.DAT, one of PCBoard's own files"},
    {"PcboardSettingsInLowerCase", "pcboard.dat", "", "pcboard.dat, one of PCBoard's own files"},
    {"NodeStatus", "PCBOARD.SYS", "text", "PCBOARD.SYS, one of PCBoard's own files"},
    {"UserBase", "Users", "text", "Users, one of PCBoard's own files"},
    {"UserInfo", "USERS.INF", "text", "USERS.INF, one of PCBoard's own files"},
    {"ConferenceIndex", "CNAMES.@@@", "text", "CNAMES.@@@, one of PCBoard's own files"},
    {"ConferenceAdditions", "cnames.add", "text", "cnames.add, one of PCBoard's own files"},
    {"Passwords", "PWRD", "text", "PWRD, one of PCBoard's own files"},
};

class DisplayFileCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DisplayFileCheck, OnlyWhatCanBeADisplayFileIsReplaced) {
  testing::TempDir dir;
  const CheckCase& c = GetParam();
  // With nullopt nothing is written and the check meets a missing file; an empty string makes a
  // file of no bytes.
  if (c.bytes) dir.write(c.file_name, *c.bytes);
  std::optional<ForeignFile> foreign = foreign_to_display(dir.path() / c.file_name);
  // Ends the case on a mismatch, as *c.refusal below may be read only when a refusal is expected.
  ASSERT_EQ(foreign.has_value(), c.refusal.has_value());
  if (foreign) {
    EXPECT_EQ(foreign->description, *c.refusal);
    EXPECT_EQ(foreign->name, c.file_name);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DisplayFileCheck, ::testing::ValuesIn(kCases), testing::CaseName());

}  // namespace
}  // namespace kesto
