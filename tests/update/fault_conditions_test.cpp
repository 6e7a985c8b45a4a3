// The update on hostile input and faults: lone-CR line ends, the records a
// shrink cuts, a backup that cannot be made. (A full disk, planted links:
// posix/disk_and_link_faults_test.cpp.)
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/host_words.h"
#include "tests/update/pcboard_tree.h"

namespace kesto::testing {
namespace {

class Faults : public PcboardTree {};

// Some editors save CNAMES with a lone CR at each line end, as DOS reads a
// line: every style gives the same records.
TEST_F(Faults, LoneCrAndLfLineEndsReadAsCrLf) {
  const std::string crlf = cnames_text({{.name = "Main Board", .security = "10"},
                                        {.name = "Echo", .echo = "3", .security = "20"},
                                        {.name = "Chat"},
                                        {.name = "Files"},
                                        {.name = "Games", .security = "5"}});
  auto with_ends = [&](const std::string& end) {
    std::string text;
    for (std::size_t at = 0, next; at < crlf.size(); at = next + 2) {
      next = crlf.find("\r\n", at);
      text += crlf.substr(at, next - at) + end;
    }
    return text;
  };
  put(kCnames, crlf);
  run();
  const std::string expected = data();
  ASSERT_EQ(expected.size(), 5u * 126);
  for (const char* end : {"\r", "\n"}) {
    SCOPED_TRACE(end[0] == '\r' ? "lone CR" : "LF");
    std::filesystem::remove(dir_.path() / "KESTO.DAT");
    put(kCnames, with_ends(end));
    EXPECT_EQ(run().exit_status, 0);
    EXPECT_TRUE(data() == expected) << data().size() << " bytes";
  }
}

// An empty or cut CNAMES shrinks KESTO.DAT as it says; the records cut and
// every description typed stay in KESTO.BAK, and the run says so.
TEST_F(Faults, ShrinkKeepsTheOldRecordsInKestoBak) {
  const std::string old = typed_records(12);
  dir_.write("KESTO.DAT", old);
  put(kCnames, "");

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(data(), "");
  EXPECT_TRUE(dir_.read("KESTO.BAK") == old);
  EXPECT_TRUE(screen_has("KESTOU: 12 Conference(s) Removed; Old Records Kept in KESTO.BAK")) << console_.screen_text();

  // One generation: the next shrink keeps the file it replaces.
  cnames(listed(1));
  dir_.write("KESTO.DAT", typed_records(3));
  run();
  EXPECT_TRUE(dir_.read("KESTO.BAK") == typed_records(3));
  EXPECT_TRUE(data() == typed_records(1));
}

TEST_F(Faults, BackupThatCannotBeMadeKeepsTheOldFile) {
  const std::string old = typed_records(12);
  dir_.write("KESTO.DAT", old);
  std::filesystem::create_directories(dir_.path() / "KESTO.BAK" / "in-the-way");
  cnames(listed(10));

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_TRUE(data() == old) << data().size() << " bytes";
  EXPECT_TRUE(screen_has("KESTO.DAT File REORGANIZE Error! Old file kept."));
  EXPECT_TRUE(screen_has("removing KESTO.BAK: " + std::string(kFolderInTheWayWords) + " (error 75)"))
      << console_.screen_text();
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "TEMPFILE"));
}

}  // namespace
}  // namespace kesto::testing
