/*
 * Checks how TextReader splits a file into lines and how TextWriter puts bytes and lines into one.
 * The reader tests run over one table of files: each case is read line by line to the end, then
 * again with alternate lines skipped, so reading and skipping must agree on where lines end. The
 * writer tests close the writer before they compare the whole file.
 */
#include "shared/files/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

using namespace std::string_literals;

// `bytes` is the raw file and `lines` what reading it must give, without line ends; `name` becomes
// part of the test's name.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// Shows a case by its name in gtest's output, which keeps contents as long as 100000 bytes out of
// it.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class TextReaderLines : public ::testing::TestWithParam<ReadCase> {
 protected:
  TextReader open() {
    dir_.write("CNAMES", GetParam().bytes);
    auto reader = TextReader::open("CNAMES");
    EXPECT_TRUE(reader.ok()) << reader.error().number;
    return std::move(reader).value();
  }
  kesto::testing::TempDir dir_;
};

TEST_P(TextReaderLines, ReadsEveryLineThenInputPastEnd) {
  TextReader reader = open();
  std::vector<std::string> lines;
  // The loop relies on at_end() turning true right after the last line, whether or not that line
  // has an end of its own. For an empty file it is true at once, so no line is read.
  while (!reader.at_end()) {
    auto line = reader.read_line();
    ASSERT_TRUE(line.ok());
    lines.push_back(*line);
  }
  EXPECT_EQ(lines, GetParam().lines);
  auto past = reader.read_line();
  ASSERT_FALSE(past.ok());
  EXPECT_EQ(past.error().number, kInputPastEnd);
}

// Skipping every other line leaves the lines in between as reading them all.
TEST_P(TextReaderLines, SkippedLinesEndWhereReadLinesEnd) {
  TextReader reader = open();
  std::vector<std::string> kept;
  for (std::size_t n = 0; !reader.at_end(); ++n) {
    if (n % 2 == 0) {
      ASSERT_TRUE(reader.skip_line());
    } else {
      auto line = reader.read_line();
      ASSERT_TRUE(line.ok());
      kept.push_back(*line);
    }
  }
  std::vector<std::string> expected;
  for (std::size_t n = 1; n < GetParam().lines.size(); n += 2) expected.push_back(GetParam().lines[n]);
  EXPECT_EQ(kept, expected);
  // Skipping at the end fails with the same number as reading there.
  Status past = reader.skip_line();
  ASSERT_FALSE(past.ok());
  EXPECT_EQ(past.error().number, kInputPastEnd);
}

// A CR, an LF or the pair ends a line, so "A\r\r\nB" has an empty line between the lone CR and the
// pair. After 16383 x's the CR is at offset 16383 and the LF at 16384, and the two must still
// count as one end. Lines longer than kKeptLineBytes lose their tail, but the next line is still
// found. The `s` suffix keeps the NUL inside a literal, which would otherwise end there.
INSTANTIATE_TEST_SUITE_P(Files, TextReaderLines,
                         ::testing::Values(ReadCase{"CrLf", "MAIN\r\nSECOND\r\n", {"MAIN", "SECOND"}},
                                           ReadCase{"BareLf", "MAIN\nSECOND\n", {"MAIN", "SECOND"}},
                                           ReadCase{"MixedEnds", "A\r\nB\nC\r\n", {"A", "B", "C"}},
                                           ReadCase{"LastLineWithoutEnd", "A\r\nB", {"A", "B"}},
                                           ReadCase{"EmptyFile", "", {}},
                                           ReadCase{"EmptyLines", "\r\n\r\nX\r\n", {"", "", "X"}},
                                           ReadCase{"LoneCrEndsALine", "A\rB\r\n", {"A", "B"}},
                                           ReadCase{"LoneCrLast", "A\rB\r", {"A", "B"}},
                                           ReadCase{"CrBeforeCrLf", "A\r\r\nB", {"A", "", "B"}},
                                           ReadCase{"CrLfAcrossTheReadBuffer",
                                                    std::string(16383, 'x') + "\r\nY",
                                                    {std::string(TextReader::kKeptLineBytes, 'x'), "Y"}},
                                           ReadCase{"NulAndHighBytes", "A\0B\xDA\r\n"s, {"A\0B\xDA"s}},
                                           ReadCase{"LongLineKeepsItsStart",
                                                    std::string(100000, 'x') + "\r\nY",
                                                    {std::string(TextReader::kKeptLineBytes, 'x'), "Y"}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TextReader, MissingFileIsFileNotFound) {
  kesto::testing::TempDir dir;
  auto reader = TextReader::open("CNAMES");
  ASSERT_FALSE(reader.ok());
  EXPECT_EQ(reader.error().number, kFileNotFound);
}

TEST(TextWriter, WritesBytesAndCrLfLines) {
  kesto::testing::TempDir dir;
  // The old contents are longer than the new, so a leftover tail would show in the comparison.
  dir.write("CNFN", "old contents that must go");
  auto writer = TextWriter::replace("CNFN", SuiteInputs{});
  ASSERT_TRUE(writer.ok());
  // write adds no line end, so the first write_line continues the same line; the empty write_line
  // then adds a bare CR LF.
  ASSERT_TRUE(writer->write("@X0F"));
  ASSERT_TRUE(writer->write_line("\xDA\xC4\xBF"));
  ASSERT_TRUE(writer->write_line(""));
  ASSERT_TRUE(writer->close());
  EXPECT_EQ(dir.read("CNFN"), "@X0F\xDA\xC4\xBF\r\n\r\n");
}

TEST(TextWriter, LargeOutputArrivesWhole) {
  kesto::testing::TempDir dir;
  auto writer = TextWriter::replace("CNFN", SuiteInputs{});
  ASSERT_TRUE(writer.ok());
  std::string expected;
  // The lines come to 228890 bytes in many small writes, so a piece lost, repeated or out of order
  // would show.
  for (int i = 0; i < 20000; ++i) {
    std::string line = "line " + std::to_string(i);
    ASSERT_TRUE(writer->write_line(line));
    expected += line + "\r\n";
  }
  ASSERT_TRUE(writer->close());
  EXPECT_EQ(dir.read("CNFN"), expected);
}

TEST(TextWriter, CreateFailuresAreNumbered) {
  kesto::testing::TempDir dir;
  std::filesystem::create_directory("folder");
  // A missing parent folder and a name taken by a folder are told apart by their error numbers.
  EXPECT_EQ(TextWriter::replace("absent/CNFN", SuiteInputs{}).error().number, kPathNotFound);
  EXPECT_EQ(TextWriter::replace("folder", SuiteInputs{}).error().number, kPathFileAccessError);
}

}  // namespace
}  // namespace kesto
