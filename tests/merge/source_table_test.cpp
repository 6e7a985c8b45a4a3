// The source table: columns from the answers, names and descriptions cut
// from the lines, the sort's order of equal names and the lookup.
#include "merge/source_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kesto::merge {
namespace {

// An empty position means that the answer is refused; otherwise it is the rounded column or
// length.
struct PositionCase {
  const char* name;
  double answer;
  std::optional<std::size_t> position;
};
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class PositionFromAnswer : public ::testing::TestWithParam<PositionCase> {};

// Both sides are optionals, so a refusal compares equal to nullopt and cannot pass for a position
// of zero.
TEST_P(PositionFromAnswer, RoundsHalfToEvenAndRefusesNothingUsable) {
  EXPECT_EQ(position_from(GetParam().answer), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PositionFromAnswer,
    ::testing::Values(PositionCase{"Zero", 0, std::nullopt}, PositionCase{"Negative", -3, std::nullopt},
                      PositionCase{"SmallFractionRoundsToZero", 0.4, std::nullopt},
                      PositionCase{"HalfRoundsDownToEvenZero", 0.5, std::nullopt},
                      PositionCase{"NegativeFractionRoundsToZero", -0.4, std::nullopt}, PositionCase{"One", 1, 1},
                      PositionCase{"HalfRoundsUpToEvenTwo", 1.5, 2}, PositionCase{"HalfRoundsDownToEvenTwo", 2.5, 2},
                      PositionCase{"Fraction", 21.7, 22}, PositionCase{"FarBeyondAnyLine", 1e30, 4294967295u}),
    [](const ::testing::TestParamInfo<PositionCase>& param) { return std::string(param.param.name); });

// "Chess01" and 14 blanks fill 21 columns, so the description starts at column 22 as the layout
// says. The 70 characters are cut to 60, while a short description ends with its line and gets no
// padding. The name is padded to 13.
TEST(SourceLine, ExampleLayoutGivesPaddedNameAndTheDescriptionFromItsColumn) {
  const SourceLayout layout{1, 20, 22, 60};
  const std::string description(70, 'd');
  const std::string line = "Chess01" + std::string(14, ' ') + description;
  EXPECT_EQ(entry_name(line, layout).str(), "CHESS01      ");
  EXPECT_EQ(entry_description(line, layout), std::string(60, 'd'));
  EXPECT_EQ(entry_description("Chess01" + std::string(14, ' ') + "short one", layout), "short one");
}

TEST(SourceLine, ControlBytesOfTheDescriptionBecomeBlanks) {
  const SourceLayout layout{1, 5, 6, 60};
  // The length 27 is given because the text holds a zero byte, at which a plain C string would
  // end. The literal is split after \x07 and \x00 because the C and b that follow are hex digits
  // and would join the escape.
  const std::string line("Chess\x1B[2J\x07" "Chess\x00" "by\tmail\x7F\x80\xB3\xFF", 27);
  // The description starts at column 6, on the escape byte. Bytes below 0x20 and 0x7F become one
  // blank each; 0x80, 0xB3 and 0xFF pass unchanged.
  EXPECT_EQ(entry_description(line, layout), " [2J Chess by mail \x80\xB3\xFF");
}

// The name starts at column 3, past the two dots, and its field of 30 runs beyond the end of the
// line, which is allowed. The brace is the character right after z in ASCII, so it checks the
// upper end of the range; 0x84 must stay as it is.
TEST(SourceLine, NameIsCutToThirteenAndUpperCasedOnlyForAToZ) {
  const SourceLayout layout{3, 30, 1, 1};
  EXPECT_EQ(entry_name("..a very long conference name", layout).str(), "A VERY LONG C");
  EXPECT_EQ(entry_name("..\x84mlaut-z{}", layout).str(), "\x84MLAUT-Z{}   ");
}

// The minimum is the larger of the two start columns, here 5 rather than 2, because at that length
// both fields still have a character.
TEST(SourceLine, LineExactlyAsLongAsTheLargerColumnGivesOneCharacter) {
  const SourceLayout layout{2, 20, 5, 60};
  EXPECT_EQ(layout.minimum_line_length(), 5u);
  EXPECT_EQ(entry_name("xabcd", layout).str(), "ABCD         ");
  EXPECT_EQ(entry_description("xabcd", layout), "d");
}

// Entries are numbered from 1 in the order given, as lines of a file would be. The names keep
// their case here; upper-casing belongs to entry_name.
SourceTable table_of(const std::vector<std::string>& names) {
  SourceTable table;
  for (const std::string& name : names)
    table.push_back({FixedText<13>::from(name), static_cast<std::uint32_t>(table.size() + 1)});
  return table;
}

// Equal names look alike, so the order a sort gave them can be checked only by their line numbers.
std::vector<std::uint32_t> lines_of(const SourceTable& table) {
  std::vector<std::uint32_t> lines;
  for (const SourceEntry& e : table) lines.push_back(e.line);
  return lines;
}

// Traced by hand: the gap-2 pass moves line 4 before line 1, and the gap-1
// pass never swaps equal names, so the later B stays first.
TEST(ShellSort, GapPassLeavesTheLaterOfTwoEqualNamesFirst) {
  SourceTable table = table_of({"B", "C", "A", "B"});
  shell_sort(table);
  EXPECT_EQ(lines_of(table), (std::vector<std::uint32_t>{3, 4, 1, 2}));
}

TEST(ShellSort, InsertionPassKeepsEqualNamesInFileOrder) {
  SourceTable table = table_of({"B", "A", "B"});
  shell_sort(table);
  EXPECT_EQ(lines_of(table), (std::vector<std::uint32_t>{2, 1, 3}));
}

// 0xE9 is 233 as an unsigned byte and sorts after "zebra"; as a signed char it would be negative
// and come first.
TEST(ShellSort, SortsByUnsignedBytes) {
  SourceTable table = table_of({"\xE9t\xE9", "zebra", "Zebra", " lead", "", "ZEBRA!"});
  shell_sort(table);
  EXPECT_EQ(lines_of(table), (std::vector<std::uint32_t>{5, 4, 6, 3, 2, 1}));
}

// The lookup as the sysop's screen shows it: walk from the first entry
// until a name is not below the key; the entry it stops on, or the last one.
Lookup scan(const SourceTable& table, const FixedText<13>& key) {
  // For an empty table this is returned untouched, so look_up is held to the default values of
  // Lookup.
  Lookup last;
  for (std::size_t k = 0; k < table.size(); ++k) {
    // Remembered before the comparisons, so that a key above every name ends on the last entry
    // with found false.
    last = {k, false};
    if (key.bytes == table[k].name.bytes) return {k, true};
    if (key.bytes < table[k].name.bytes) return last;
  }
  return last;
}

// The plain walk in scan is the reference for look_up. The tables cover no entries, one entry,
// runs of equal names at the start, middle and end, and names that differ only in their thirteenth
// character; the keys fall before, on, between and after them.
TEST(LookUp, StopsWhereTheScanFromTheFirstEntryStops) {
  const std::vector<std::vector<std::string>> tables = {
      {},
      {"ONE"},
      {"AB", "AB", "AB", "ABC", "ABD", "B", "B", "ZZ", "\xFF"},
      {"CHESS", "CHESS", "CHESS ", "CHESS\x01", "CHESSA", "CHESSMASTER12", "CHESSMASTER13"},
      {"", "", " ", "A", "A", "A", "A"},
  };
  const std::vector<std::string> keys = {
      "",    " ",     "\x01",      "A",        "AB",           "ABB",    "ABC",           "ABCD",          "B",
      "BA",  "CHESS", "CHESS\x01", "CHESS!",   "CHESSA",       "CHESSB", "CHESSMASTER12", "CHESSMASTER14", "ONE",
      "ONF", "ZZ",    "\xFF",      "\xFF\xFF", "ZZZZZZZZZZZZZ"};
  for (const auto& names : tables) {
    SourceTable table = table_of(names);
    // Both lookups rely on ascending names: scan gives up at the first name above the key.
    shell_sort(table);
    for (const std::string& k : keys) {
      const FixedText<13> key = FixedText<13>::from(k);
      const Lookup expected = scan(table, key);
      const Lookup got = look_up(table, key);
      EXPECT_EQ(got.found, expected.found) << "key '" << k << "' in a table of " << names.size();
      EXPECT_EQ(got.shown, expected.shown) << "key '" << k << "' in a table of " << names.size();
      if (got.found) {
        EXPECT_EQ(table[got.shown].line, table[expected.shown].line);
      }
    }
  }
}

TEST(LookUp, FindsTheFirstOfEqualNamesThatTheSortLeft) {
  SourceTable table = table_of({"B", "C", "A", "B"});
  shell_sort(table);
  const Lookup lookup = look_up(table, FixedText<13>::from("B"));
  ASSERT_TRUE(lookup.found);
  EXPECT_EQ(table[lookup.shown].line, 4u);
}

}  // namespace
}  // namespace kesto::merge
