// --help on Windows lists no terminal's variables: the console has the PC's
// colours and no terminal type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "shared/program_info.h"

namespace kesto {
namespace {

TEST(TerminalVariables, HelpListsOnlyTheDrivesAndTheSound) {
  const char* args[] = {"kestox", "--help"};
  std::ostringstream out;
  ASSERT_EQ(answer_info_request(ProgramInfo{.name = "kestox"}, 2, args, out), 0);
  EXPECT_THAT(out.str(), ::testing::HasSubstr("\nEnvironment:\n"
                                              "  KESTO_DRIVE_C  host folder of drive C: (one variable for each letter)\n"
                                              "  KESTO_SOUND    \"off\": no tones and no bell\n\n"));
}

}  // namespace
}  // namespace kesto
