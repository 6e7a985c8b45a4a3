// Where output goes: never over a kept input, through links, straight into
// FIFOs and devices, and a regular file replaced in one step.
#include "shared/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fifo_reader.h"
#include "tests/support/folder_names.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

namespace fs = std::filesystem;

// Exercises replace_file, and OutputFile::open once directly, against the kinds of thing an output
// path can name. The tests lay out names in the fixture's temporary folder, which is also the
// current one, so relative paths resolve there. They then look at the returned status and usually
// at what the folder holds afterwards, since a wrong kind of node or an extra name shows up there.
// Tests about kept inputs build their own SuiteInputs from DosPaths; the others pass the fixture's
// none_.
std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

using testing::FifoReader;
using testing::folder_names;

class OutputFileTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  const SuiteInputs none_;
};

TEST_F(OutputFileTest, ALinkStaysAndTheFileItLeadsToIsReplacedInItsOwnFolder) {
  dir_.write("bbs/menu.ans", "old");
  fs::create_directory("out");
  // A relative link target is resolved from the link's own folder, so the leading "../" steps out
  // of "out" before entering "bbs".
  fs::create_symlink("../bbs/menu.ans", "out/menu.ans");
  ASSERT_TRUE(replace_file("out/menu.ans", bytes("new"), none_));
  EXPECT_TRUE(fs::is_symlink("out/menu.ans"));
  EXPECT_EQ(dir_.read("bbs/menu.ans"), "new");
  // Listing both folders catches a leftover new file in either one, and a second menu.ans made
  // beside the link.
  EXPECT_EQ(folder_names("bbs"), std::vector<std::string>{"menu.ans"});
  EXPECT_EQ(folder_names("out"), std::vector<std::string>{"menu.ans"});
}

TEST_F(OutputFileTest, ALinkToAFileNotYetThereMakesIt) {
  fs::create_directory("bbs");
  fs::create_symlink("bbs/CNFN", "CNFN");
  ASSERT_TRUE(replace_file("CNFN", bytes("menu"), none_));
  EXPECT_TRUE(fs::is_symlink("CNFN"));
  EXPECT_EQ(dir_.read("bbs/CNFN"), "menu");
}

TEST_F(OutputFileTest, AFifoWithAReaderGetsTheBytesAndStaysAFifo) {
  ASSERT_EQ(::mkfifo("menu.fifo", 0600), 0);
  FifoReader reader("menu.fifo");
  // 204800 bytes against a default Linux pipe capacity of 65536, so the write has to carry on in
  // pieces while the reader empties the pipe.
  const std::string big(200 * 1024, 'x');  // more than the pipe holds at once
  ASSERT_TRUE(replace_file("menu.fifo", bytes(big), none_));
  EXPECT_EQ(reader.drain(), big);
  EXPECT_TRUE(fs::is_fifo("menu.fifo"));
  EXPECT_EQ(folder_names("."), std::vector<std::string>{"menu.fifo"});
}

TEST_F(OutputFileTest, AFifoNobodyReadsIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo("menu.fifo", 0600), 0);
  Status status = replace_file("menu.fifo", bytes("menu"), none_);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().number, kDeviceUnavailable);
  EXPECT_EQ(describe(status.error()), "creating menu.fifo: a FIFO that no program reads (error 68)");
  EXPECT_TRUE(fs::is_fifo("menu.fifo"));
}

// The reader going away is this output's failure, not the program's end.
TEST_F(OutputFileTest, AReaderThatGoesAwayFailsTheWriteAndTheProgramGoesOn) {
  ASSERT_EQ(::mkfifo("menu.fifo", 0600), 0);
  // O_NONBLOCK lets a read-only open of a FIFO return with no writer there; without it this single
  // thread would wait here forever.
  int reader = ::open("menu.fifo", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  // Opened while the reader is still there, so the open succeeds and the failure falls on the
  // write. Writing to a pipe without readers also raises SIGPIPE, whose default action would end
  // the test program.
  ErrorOr<OutputFile> output = OutputFile::open("menu.fifo", none_);
  ASSERT_TRUE(output.ok()) << describe(output.error());
  ::close(reader);
  Status written = output->write("menu");
  ASSERT_FALSE(written.ok());
  EXPECT_NE(describe(written.error()).find("writing menu.fifo: Broken pipe"), std::string::npos)
      << describe(written.error());
}

// A pipe reached through a link of /proc, as /dev/stdout is.
TEST_F(OutputFileTest, ALinkToAPipeWritesIntoThePipe) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  // The link leads to the write end by its descriptor number: were that 5, the target would be
  // /proc/self/fd/5.
  fs::create_symlink("/proc/self/fd/" + std::to_string(ends[1]), "out");
  ASSERT_TRUE(replace_file("out", bytes("through"), none_));
  ::close(ends[1]);
  char got[16] = {};
  // "through" is 7 bytes and fits in the pipe, so it could be written before anyone read. The rest
  // of the zeroed 16-byte buffer ends the string compared below.
  EXPECT_EQ(::read(ends[0], got, sizeof got), 7);
  ::close(ends[0]);
  EXPECT_EQ(std::string(got), "through");
  EXPECT_TRUE(fs::is_symlink("out"));
}

struct DeviceNode {
  const char* name;
  mode_t kind;
  bool takes_output;
};

// Nodes made with mknod: a copy of /dev/null takes the bytes and stays, a
// block device (of the loop driver, never opened) is refused.
TEST_F(OutputFileTest, ACharacterDeviceIsWrittenStraightAndABlockDeviceRefused) {
  for (const DeviceNode node : {DeviceNode{"null", S_IFCHR, true}, DeviceNode{"disk", S_IFBLK, false}}) {
    const dev_t number = node.kind == S_IFCHR ? makedev(1, 3) : makedev(7, 0);
    // mknod needs a privilege that ordinary users and many containers lack, so a failure here
    // skips the test instead of failing it.
    if (::mknod(node.name, node.kind | 0600, number) != 0)
      GTEST_SKIP() << "no device nodes can be made here: " << std::strerror(errno);
    Status status = replace_file(node.name, bytes("menu"), none_);
    // Applies to the character device alone: for the block device a refusal is the expected result
    // and must not turn into a skip.
    if (node.takes_output && !status.ok() && status.error().number == kPermissionDenied)
      GTEST_SKIP() << "devices cannot be opened on this file system (nodev)";
    EXPECT_EQ(status.ok(), node.takes_output) << node.name;
    struct stat st {};
    // lstat looks at the name itself, so a node swapped for a link or a regular file would show in
    // the type bits, and one made anew for another device in st_rdev.
    ASSERT_EQ(::lstat(node.name, &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, node.kind) << node.name;
    EXPECT_EQ(st.st_rdev, number) << node.name;
  }
  EXPECT_EQ(folder_names("."), (std::vector<std::string>{"disk", "null"}));
}

// Kept inputs, reached by other spellings of their paths.
TEST_F(OutputFileTest, AKeptInputIsRefusedWhateverItsPathAndStaysAsItWas) {
  dir_.write("KESTO.DAT", "records");
  fs::create_symlink("KESTO.DAT", "link.html");
  fs::create_hard_link("KESTO.DAT", "second.html");
  fs::create_directory("sub");
  DosPaths paths;
  const SuiteInputs inputs(paths, "");
  // The first three spellings differ as text but lead to one directory entry. link.html is a
  // symbolic link, and second.html is a hard link, which no path resolution ties to KESTO.DAT; it
  // takes comparing the files' identity.
  for (const char* spelling : {"KESTO.DAT", "./KESTO.DAT", "sub/../KESTO.DAT", "link.html", "second.html"}) {
    Status status = replace_file(spelling, bytes("<!DOCTYPE html>"), inputs);
    ASSERT_FALSE(status.ok()) << spelling;
    EXPECT_EQ(status.error().number, kPermissionDenied) << spelling;
    EXPECT_EQ(describe(status.error()),
              std::string("creating ") + spelling +
                  ": this is KESTO.DAT, one of the suite's files, never written over (error 70)");
  }
  EXPECT_EQ(dir_.read("KESTO.DAT"), "records");
  EXPECT_TRUE(fs::is_symlink("link.html"));
}

TEST_F(OutputFileTest, ASaveReplacesTheOneInputItIsFor) {
  dir_.write("KESTO.CFG", "old settings");
  // One file under two input names: the fourth argument lifts the refusal for KESTO.CFG, yet the
  // same file is still KESTO.NET. Removing that second name below leaves the contents under
  // KESTO.CFG, and the save goes through.
  fs::create_hard_link("KESTO.CFG", "KESTO.NET");
  DosPaths paths;
  const SuiteInputs inputs(paths, "");
  EXPECT_FALSE(replace_file("KESTO.CFG", bytes("x"), inputs).ok());
  // Saved as KESTO.CFG, but not while it is also KESTO.NET.
  EXPECT_FALSE(replace_file("KESTO.CFG", bytes("x"), inputs, "KESTO.CFG").ok());
  fs::remove("KESTO.NET");
  ASSERT_TRUE(replace_file("KESTO.CFG", bytes("new settings"), inputs, "KESTO.CFG"));
  EXPECT_EQ(dir_.read("KESTO.CFG"), "new settings");
}

TEST_F(OutputFileTest, KeptOldBytesFollowTheNewRecordThroughALink) {
  // 256 old bytes and a 16-byte tail make 272. The new record covers offsets 0 to 255, and what
  // stood from offset 256 on is carried over behind it.
  dir_.write("real/KESTO.CFG", std::string(256, 'o') + "sysop's own tail");
  fs::create_symlink("real/KESTO.CFG", "KESTO.CFG");
  ASSERT_TRUE(replace_file("KESTO.CFG", bytes(std::string(256, 'n')), none_, {}, OldBytesAfter::kKept));
  EXPECT_EQ(dir_.read("real/KESTO.CFG"), std::string(256, 'n') + "sysop's own tail");
  EXPECT_TRUE(fs::is_symlink("KESTO.CFG"));
  // A shorter file has nothing past the record to keep; dropped, nothing stays.
  dir_.write("short", "abc");
  ASSERT_TRUE(replace_file("short", bytes("12345"), none_, {}, OldBytesAfter::kKept));
  EXPECT_EQ(dir_.read("short"), "12345");
  // Without kKept the old bytes are dropped, so the 272-byte file shrinks to one byte.
  ASSERT_TRUE(replace_file("real/KESTO.CFG", bytes("x"), none_));
  EXPECT_EQ(dir_.read("real/KESTO.CFG"), "x");
}

}  // namespace
}  // namespace kesto
