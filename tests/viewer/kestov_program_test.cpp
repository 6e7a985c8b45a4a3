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

}  // namespace
}  // namespace kesto
