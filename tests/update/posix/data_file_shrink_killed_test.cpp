// Shrinking KESTO.DAT with the update killed (SIGKILL, from a second
// process) anywhere in it.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/update/pcboard_tree.h"

namespace kesto::testing {
namespace {

class Shrink : public PcboardTree {};

// The program killed at points of the shrink: KESTO.DAT is afterwards the old
// file or the whole new one, and the next run finishes the job.
TEST_F(Shrink, KilledAnywhereLeavesAWholeDataFile) {
  constexpr int kOld = 40000;
  constexpr int kNow = 20000;
  const std::string old = kept_records(kOld);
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
      console.on_wait([&](double seconds) {
        if (seconds == 2) (void)!::write(ready[1], "s", 1);
      });
      update::run_kestou(console, paths_, {});
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    bool finished = false;
    for (;;) {
      struct stat st {};
      if (kill_at < 0 || (::stat(tempfile.c_str(), &st) == 0 && st.st_size >= kill_at * 126)) break;
      if (::waitpid(child, nullptr, WNOHANG) == child) {
        finished = true;  // the copy was quicker than the watch
        break;
      }
    }
    if (!finished) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }

    const std::string after = data();
    EXPECT_TRUE(after == old || after == shrunk) << "KESTO.DAT has " << after.size() << " bytes";

    run();
    EXPECT_TRUE(data() == shrunk) << data().size() << " bytes";
    EXPECT_FALSE(std::filesystem::exists(tempfile));
  }
}

}  // namespace
}  // namespace kesto::testing
