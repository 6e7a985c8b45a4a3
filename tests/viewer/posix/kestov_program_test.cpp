// The real kestov in a pipe: the display file's text and nothing else, so
// that `kestov CNFN | less` reads as the menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

TEST(KestovInAPipe, WritesOnlyTheTextOfTheFile) {
  testing::TempDir dir;
  dir.write("CNFN", "@X0FHello\r\n@X1Ethere\r\n");
  const std::string command = "'" KESTO_BIN_DIR "/kestov' CNFN </dev/null >out.txt 2>err.txt";
  ASSERT_EQ(std::system(command.c_str()), 0) << dir.read("err.txt");
  EXPECT_EQ(dir.read("out.txt"), "Hello\nthere\n");
  EXPECT_EQ(dir.read("err.txt"), "");
}

// "-" reads the display file from a pipe, as a file is read.
TEST(KestovInAPipe, ReadsStandardInputForADash) {
  testing::TempDir dir;
  dir.write("CNFN", "@X0FHello\r\n@X1Ethere\r\n");
  const std::string command = "cat CNFN | '" KESTO_BIN_DIR "/kestov' - >out.txt 2>err.txt";
  ASSERT_EQ(std::system(command.c_str()), 0) << dir.read("err.txt");
  EXPECT_EQ(dir.read("out.txt"), "Hello\nthere\n");
  EXPECT_EQ(dir.read("err.txt"), "");
  // And for an export.
  const std::string exported = "cat CNFN | '" KESTO_BIN_DIR "/kestov' --ansi menu.ans - 2>err.txt";
  ASSERT_EQ(std::system(exported.c_str()), 0) << dir.read("err.txt");
  EXPECT_NE(dir.read("menu.ans").find("Hello"), std::string::npos);
}

}  // namespace
}  // namespace kesto
