// --help on Linux lists the terminal's variables before KESTO_SOUND.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "shared/program_info.h"

namespace kesto {
namespace {

// The descriptor holds nothing but a name, so these lines come from answer_info_request itself and
// not from a program's own environment list. Matching them as one string also checks their order
// and that no other line stands between them.
TEST(TerminalVariables, HelpListsTheTerminalsVariablesBeforeTheSound) {
  const char* args[] = {"kestox", "--help"};
  std::ostringstream out;
  ASSERT_EQ(answer_info_request(ProgramInfo{.name = "kestox"}, 2, args, out), 0);
  EXPECT_THAT(out.str(), ::testing::HasSubstr("\n  TERM           the terminal; unset or \"dumb\" for line mode\n"
                                              "  COLORTERM      \"truecolor\" or \"24bit\": the PC's exact colours\n"
                                              "  KESTO_COLORS   \"16\": the terminal's 16 ANSI colours only\n"
                                              "  KESTO_SOUND    \"off\": no tones and no bell\n"));
}

}  // namespace
}  // namespace kesto
