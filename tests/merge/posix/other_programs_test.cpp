// kestodm beside other programs that change KESTO.DAT while it waits for the
// sysop: the editor writing a field, the update cutting the file short in
// place or replacing it by renaming a new one over it. kestodm runs as a
// process of its own; the test acts once it shows its first conference.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/merge/kestodm_run.h"
#include "tests/support/child_program.h"
#include "tests/support/in_place.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {
namespace {

const std::string kMain = conf_bytes("Main Board");
const std::string kGames = conf_bytes("Games");
const std::string kHam = conf_bytes("ham Radio");
const std::string kMainDesc = "The main board of the BBS, news and chat";
const std::string kHamDesc = "Amateur radio: packet, nets and swap meets";

std::string with_net(std::string record, char net) { return record.replace(100, 2, std::string{net, '\0'}); }

class MergeBesideOthers : public ::testing::Test {
 protected:
  // kestodm starts only once its files are written.
  MergeBesideOthers() {
    dir.write("KESTO.DAT", kMain + kGames + kHam);
    dir.write("DESCS.TXT", crlf_lines({example_line("MAIN BOARD", kMainDesc), example_line("Ham Radio", kHamDesc)}));
    started.emplace(kestodm_program(), std::vector<std::string>{}, dir.path());
    merge().send("DESCS.TXT\n1\n20\n22\n60\n");
  }
  // Waits until kestodm shows Main Board as found and waits for a key.
  void await_first_review() { ASSERT_TRUE(merge().read_until("Found!")) << merge().log(); }
  std::filesystem::path data() const { return dir.path() / "KESTO.DAT"; }

  TempDir dir;
  std::optional<ChildProgram> started;
  ChildProgram& merge() { return *started; }
};

// The editor gives conferences 0 and 2 network numbers while kestodm waits
// on conference 0; the descriptions taken afterwards keep them.
TEST_F(MergeBesideOthers, ManualReviewKeepsAFieldAnotherProgramWroteMeanwhile) {
  await_first_review();
  write_in_place(data(), 100, std::string("\x09\x00", 2));
  write_in_place(data(), 2 * 126 + 100, std::string("\x0b\x00", 2));
  merge().send("\r\x1b\r");  // Main Board taken, Games skipped, ham Radio taken
  EXPECT_EQ(merge().finish(), 0) << merge().log();
  EXPECT_EQ(dir.read("KESTO.DAT"),
            with_net(with_desc(kMain, kMainDesc), 9) + kGames + with_net(with_desc(kHam, kHamDesc), 11));
}

// The file cut to no records in place (its inode kept) while kestodm waits:
// the description taken is refused with a message, and the file stays empty.
TEST_F(MergeBesideOthers, AFileCutShortInPlaceIsNeverGrown) {
  const std::uint64_t inode = inode_of(data());
  await_first_review();
  cut_in_place(data(), 0);
  merge().send("\r\r");  // Main Board taken; the second key ends the message
  EXPECT_EQ(merge().finish(), 0) << merge().log();
  EXPECT_EQ(dir.read("KESTO.DAT"), "");
  EXPECT_EQ(inode_of(data()), inode);
  EXPECT_NE(merge().log().find("Conference 0 is no longer in KESTO.DAT: NOT Saved  Press any Key"), std::string::npos)
      << merge().log();
  EXPECT_NE(merge().log().find("KESTODM: Matches Found:  0\n"), std::string::npos) << merge().log();
}

// The update's shrink while kestodm waits: the old file kept as KESTO.BAK,
// a new one of two records renamed over KESTO.DAT. The description goes to
// the new file, and the conference gone with the old one is not reviewed.
TEST_F(MergeBesideOthers, FollowsANewFileRenamedOverKestoDat) {
  await_first_review();
  std::filesystem::create_hard_link(data(), dir.path() / "KESTO.BAK");
  dir.write("TEMPFILE", kMain + kGames);
  std::filesystem::rename(dir.path() / "TEMPFILE", data());
  merge().send("\r\x1b");  // Main Board taken, Games skipped
  EXPECT_EQ(merge().finish(), 0) << merge().log();
  EXPECT_EQ(dir.read("KESTO.DAT"), with_desc(kMain, kMainDesc) + kGames);
  EXPECT_EQ(dir.read("KESTO.BAK"), kMain + kGames + kHam);
  EXPECT_NE(merge().log().find("KESTODM: Matches Found:  1\n"), std::string::npos) << merge().log();
}

}  // namespace
}  // namespace kesto::testing
