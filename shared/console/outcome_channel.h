// The way a started program tells the program that started it (the menu) how
// it ended: the starter names, in KESTO_OUTCOME_FD, the write end of a pipe
// it made (on Linux its descriptor number; on Windows the decimal value of an
// inheritable pipe handle, passed on by CreateProcessW); the program writes
// its outcome line there as it ends.
#pragma once

#include <string_view>

namespace kesto {

inline constexpr const char* kOutcomeChannelVariable = "KESTO_OUTCOME_FD";

// Writes `line` and a line end, in one write, to the pipe that
// KESTO_OUTCOME_FD names when it is a pipe; nothing when the variable is
// unset or names anything else (a terminal, a file), so that a stray value
// never writes into the sysop's files.
void send_outcome(std::string_view line);

}  // namespace kesto
