// What the sysop is told when a program could not be started (errno) or was
// ended by a signal, in the system's words.
#include <cerrno>
#include <csignal>

#include <gtest/gtest.h>

#include "tests/menu/menu_screen.h"

namespace kesto::menu::testing {
namespace {

using kesto::testing::CaseName;

class ProgramFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ProgramFailure, IsSaidOnRowTwentyTwoOfTheRedrawnMenuUntilTheNextKey) { expect_failure_said(GetParam()); }

// The number beside the kind is read by that kind: an errno value for kNotStarted, a signal number
// for kKilled, so SIGINT gives "signal 2 (Interrupt)". The expected words are the C library's
// English ones, so another library or locale can word them differently.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ProgramFailure,
    ::testing::Values(
        FailureCase{"Missing",
                    'U',
                    {ProgramOutcome::Kind::kNotStarted, ENOENT},
                    "Could not start kestou: No such file or directory"},
        FailureCase{"NotExecutable",
                    'C',
                    {ProgramOutcome::Kind::kNotStarted, EACCES},
                    "Could not start kestoc: Permission denied"},
        FailureCase{
            "Interrupted", 'E', {ProgramOutcome::Kind::kKilled, SIGINT}, "kestoe ended by signal 2 (Interrupt)"},
        FailureCase{"Killed", 'U', {ProgramOutcome::Kind::kKilled, SIGKILL}, "kestou ended by signal 9 (Killed)"}),
    CaseName());

TEST(ProgramOutcomeLine, AKilledProgramIsToldByItsSignal) {
  // The half line the program sent before it was killed is dropped: the signal decides the
  // message, not the text received.
  EXPECT_EQ(outcome_message("kestou", {ProgramOutcome::Kind::kKilled, SIGKILL, "kestou: half a line"}),
            "kestou ended by signal 9 (Killed)");
  // Exit status 0 with an empty line gives no message at all, which differs from an empty string.
  EXPECT_EQ(outcome_message("kestoc", {ProgramOutcome::Kind::kExited, 0, ""}), std::nullopt);
}

}  // namespace
}  // namespace kesto::menu::testing
