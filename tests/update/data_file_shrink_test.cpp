// Shrinking KESTO.DAT when CNAMES lists fewer conferences than it holds.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/update/pcboard_tree.h"

namespace kesto::testing {
namespace {

// Records that the update leaves as they are: names as CNAMES lists them,
// no lists, security 0.
std::string stored_records(int count) {
  // Fields besides the name vary with i, so a record moved or rewritten shows in a byte
  // comparison. For i = 300, net is 0, the last colour 101 and the last reserved byte 44 (300 -
  // 256).
  std::string dat;
  for (int i = 0; i < count; ++i)
    dat += golden({.name = "Conf " + std::to_string(i),
                   .desc = "Description " + std::to_string(i),
                   .net = static_cast<std::int16_t>(i % 25),
                   .colors = {240, 241, 242, 243, 244, 245, 246, 247, static_cast<std::int16_t>(1 + i % 200)},
                   .reserved = {9, 8, 7, static_cast<std::uint8_t>(i)}});
  return dat;
}

// The names match stored_records index by index, so the tests can expect the kept records byte for
// byte.
std::vector<Conference> listed(int count) {
  std::vector<Conference> list;
  for (int i = 0; i < count; ++i) list.push_back({.name = "Conf " + std::to_string(i)});
  return list;
}

class Shrink : public PcboardTree {};

TEST_F(Shrink, FromTwelveToTenKeepsTheFirstTenRecordsUnchanged) {
  const std::string old = stored_records(12);
  dir_.write("KESTO.DAT", old);
  cnames(listed(10));

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(data().size(), 1260u);
  EXPECT_TRUE(data() == old.substr(0, 1260)) << data().size() << " bytes";
  // These 61 characters end at column 80, so the message goes on in column 1 of the next row.
  EXPECT_EQ(console_.text_at(12, 20, 61), "REORGANIZING KESTO.DAT FILE (Fewer CNAMES Conferences) Please");
  EXPECT_EQ(console_.text_at(13, 1, 8), " Wait...");
  EXPECT_EQ(console_.text_at(14, 30, 39), "Previous Data Conferences= 12  NOW= 10 ");
  EXPECT_FALSE(screen_has("CONF#"));  // the scrolling area was cleared
  EXPECT_EQ(console_.waited_seconds(), 2);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "TEMPFILE"));
}

TEST_F(Shrink, TornFileOfTenAndAHalfRecordsLosesThePartialRecord) {
  const std::string old = stored_records(11);
  // Ten whole records and 63 of the next one's 126 bytes, which the screen shows as 10.5.
  dir_.write("KESTO.DAT", old.substr(0, 1260 + 63));
  cnames(listed(10));
  run();
  EXPECT_TRUE(data() == old.substr(0, 1260)) << data().size() << " bytes";
  EXPECT_EQ(console_.text_at(14, 30, 41), "Previous Data Conferences= 10.5  NOW= 10 ");
}

TEST_F(Shrink, LeftoverTempfileAddsNoRecords) {
  const std::string old = stored_records(12);
  dir_.write("KESTO.DAT", old);
  // Adding to this file, or writing over it without cutting it, would leave more than ten records.
  dir_.write("TEMPFILE", stored_records(20));
  cnames(listed(10));
  run();
  EXPECT_TRUE(data() == old.substr(0, 1260)) << data().size() << " bytes";
}

TEST_F(Shrink, CopyThatCannotBeMadeKeepsTheOldFileAndSaysSo) {
  const std::string old = stored_records(12);
  dir_.write("KESTO.DAT", old);
  // A folder under this name cannot be opened for writing, so the copy has nowhere to go.
  std::filesystem::create_directory(dir_.path() / "TEMPFILE");
  cnames(listed(10));

  auto outcome = run();

  EXPECT_NE(outcome.exit_status, 0);
  EXPECT_TRUE(data() == old) << data().size() << " bytes";
  EXPECT_TRUE(screen_has("KESTO.DAT File REORGANIZE Error! Old file kept."));
}

// The program killed at points of the shrink: KESTO.DAT is afterwards the old
// file or the whole new one, and the next run finishes the job.
TEST_F(Shrink, KilledAnywhereLeavesAWholeDataFile) {
  // Large enough for polling to catch the copy, 20000 * 126 = 2520000 bytes, part of the way.
  constexpr int kOld = 40000;
  constexpr int kNow = 20000;
  const std::string old = stored_records(kOld);
  const std::string shrunk = old.substr(0, std::size_t{kNow} * 126);
  cnames(listed(kNow));
  const auto tempfile = dir_.path() / "TEMPFILE";

  // TEMPFILE length in records at which the program is killed; -1: at the
  // reorganising screen, before any file work.
  for (long kill_at : {-1L, 1L, kNow / 4L, kNow / 2L, kNow - 1L, long{kNow}}) {
    SCOPED_TRACE("killed at TEMPFILE record " + std::to_string(kill_at));
    dir_.write("KESTO.DAT", old);
    std::filesystem::remove(tempfile);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      ScriptedConsole console;
      // The two-second wait belongs to the reorganising screen, so the byte tells the parent that
      // the shrink has been reached.
      console.on_wait([&](double seconds) {
        if (seconds == 2) (void)!::write(ready[1], "s", 1);
      });
      update::run_kestou(console, paths_, {});
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end, so a child that ends without writing gives end of
    // file here and fails the check instead of hanging the test.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    bool finished = false;
    for (;;) {
      struct stat st {};
      // stat fails while there is no TEMPFILE, and the loop then looks whether the child has
      // ended. A kill_at of 5000 waits for 630000 bytes.
      if (kill_at < 0 || (::stat(tempfile.c_str(), &st) == 0 && st.st_size >= kill_at * 126)) break;
      if (::waitpid(child, nullptr, WNOHANG) == child) {
        finished = true;  // the copy was quicker than the watch
        break;
      }
    }
    // waitpid has already collected a finished child, so its process id must not be signalled.
    // After a kill, the wait ensures that nothing still writes when KESTO.DAT is read.
    if (!finished) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }

    const std::string after = data();
    // Timing decides which of the two is found; a mixture or a partial file fails.
    EXPECT_TRUE(after == old || after == shrunk) << "KESTO.DAT has " << after.size() << " bytes";

    // This run starts from whatever the kill left, including a partial TEMPFILE, and must reach
    // the same end from either state.
    run();
    EXPECT_TRUE(data() == shrunk) << data().size() << " bytes";
    EXPECT_FALSE(std::filesystem::exists(tempfile));
  }
}

}  // namespace
}  // namespace kesto::testing
