/*
 * Entry point of kestodm: it answers a request for program information, or else opens the console
 * and returns the status of run_kestodm.
 */
#include <iostream>
#include <string>
#include <vector>

#include "merge/kestodm.h"
#include "merge/removal_on_signal.h"
#include "shared/console/console.h"
#include "shared/files/dos_path.h"
#include "shared/program_info.h"

namespace {

constexpr kesto::ProgramInfo::Item kArguments[] = {
    {"/A", "automatic mode: every description found is taken over"},
};
// Only the first two come back from run_kestodm.
constexpr kesto::ProgramInfo::Item kExitStatuses[] = {
    {"0", "every conference was reviewed"},
    {"1", "the run was aborted (an error, Q, or the end of the input)"},
    kesto::merge::kEndedFromOutside,
};
constexpr kesto::ProgramInfo kKestodm = {
    .name = "kestodm",
    .command_line = "[/A]",
    .purpose =
        "Fills the descriptions of KESTO.DAT from a text file with each conference's\n"
        "name and description at fixed columns.",
    .arguments = kArguments,
    .exit_statuses = kExitStatuses,
};

}  // namespace

int main(int argc, char** argv) {
  // Answered before the console is opened and before any file is touched.
  if (auto status = kesto::answer_info_request(kKestodm, argc, argv, std::cout)) return *status;
  auto console = kesto::open_console();
  kesto::DosPaths paths;
  // The program's own name is left out, so that "/A" in its path cannot turn on automatic mode.
  return kesto::run_kestodm(*console, paths, std::vector<std::string>(argv + 1, argv + argc));
}
