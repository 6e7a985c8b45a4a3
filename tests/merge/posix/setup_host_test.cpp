// kestodm's start on what only Linux gives a test: a FIFO and a device as the
// source, a source that cannot be read, a full disk, a symbolic link in the
// scratch file's place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/merge/kestodm_run.h"
#include "tests/merge/setup_folder.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {
namespace {

// A FIFO without a writer and a device are refused at once: the run never
// waits at the open, nor reads a device that never ends.
TEST_F(MergeSetup, SourceThatIsNoRegularFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo((dir.path() / "PIPE.TXT").c_str(), 0600), 0);
  // Should the open wait for a writer after all, this one ends the wait, so
  // that the test fails instead of hanging.
  std::promise<void> ended;
  std::thread watchdog([&, done = ended.get_future()] {
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return;
    int fd = ::open((dir.path() / "PIPE.TXT").c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  for (std::string source : {"PIPE.TXT", "/dev/null"}) {
    KestodmRun run(Keys(source + "\r"), {"/A"});
    EXPECT_EQ(run.status, 1) << source;
    ASSERT_EQ(run.waits.size(), 2u) << source;
    EXPECT_EQ(run.waits[0].text(6, 1, 80), padded("ERROR: SourceFile (" + source + ") Is Not a Regular File...", 80));
    EXPECT_EQ(run.waits[0].text(7, 1, 80), padded("KESTODM PROGRAM ABORTING...", 80));
  }
  ended.set_value();
  watchdog.join();
  EXPECT_EQ(dir.read("KESTO.DAT"), kMain + kChess);
  EXPECT_FALSE(scratch_left());
}

// ---- Failures while loading: said with the file and the number, before
// anything of KESTO.DAT is written ----

void expect_load_failure(const KestodmRun& run, const std::string& message) {
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.waits.size(), 2u);
  EXPECT_EQ(run.waits[0].text(15, 1, static_cast<int>(message.size())), message);
  EXPECT_EQ(run.waits[0].color(15, 1), (Color{15, 0}));
  // The questions were blanked for the blinking loading message.
  EXPECT_EQ(run.waits[0].text(13, 1, 80), padded(std::string(24, ' ') + " Loading SourceFile Information...", 80));
  EXPECT_EQ(run.waits[0].color(13, 25), (Color{31, 0}));
  for (int row : {4, 6, 8, 11}) EXPECT_EQ(run.waits[0].text(row, 1, 80), std::string(80, ' ')) << row;
  EXPECT_EQ(run.console.waited_seconds(), 6);
}

TEST_F(MergeSetup, SourceReadErrorIsSaidAndNothingIsWritten) {
  // Reading this file from its start fails with an input/output error.
  KestodmRun run(example_answers("/proc/self/mem"), {"/A"});
  expect_load_failure(run, "ERROR: SourceFile (/proc/self/mem) Could Not Be Read! (Error 57)");
  EXPECT_EQ(dir.read("KESTO.DAT"), kMain + kChess);
  EXPECT_FALSE(scratch_left());
}

TEST_F(MergeSetup, FullDiskWritingTheScratchFileIsSaidAndNothingIsWritten) {
  std::string source;
  for (int n = 0; n < 2000; ++n) source += example_line(n % 2 ? "Main Board" : "Chess", "from the source") + "\r\n";
  dir.write("DESCS.TXT", source);
  std::optional<KestodmRun> run;
  {
    FileSizeLimit full(16 * 1024);
    run.emplace(example_answers(), std::vector<std::string>{"/A"});
  }
  expect_load_failure(*run, "ERROR: KESTO.TMP Could Not Be Written! (Error 61)");
  EXPECT_EQ(dir.read("KESTO.DAT"), kMain + kChess);
  EXPECT_FALSE(scratch_left());
}

// ---- KESTO.TMP: never through a link ----

TEST_F(MergeSetup, ScratchFileIsNeverWrittenThroughALink) {
  dir.write("VICTIM.TXT", "keep me");
  for (const char* target : {"VICTIM.TXT", "MISSING.TXT"}) {
    ASSERT_EQ(::symlink(target, (dir.path() / "KESTO.TMP").c_str()), 0);
    dir.write("KESTO.DAT", kMain + kChess);
    KestodmRun run(example_answers(), {"/A"});
    EXPECT_EQ(run.status, 0) << target;
    EXPECT_EQ(dir.read("KESTO.DAT"), with_desc(kMain, "The main board") + with_desc(kChess, "Chess by mail"));
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "KESTO.TMP")) << target;
    EXPECT_FALSE(scratch_left()) << target;
  }
  EXPECT_EQ(dir.read("VICTIM.TXT"), "keep me");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "MISSING.TXT"));
}

}  // namespace
}  // namespace kesto::testing
