/*
 * Starts kestoc: it either answers a request for program information or opens a console and runs
 * the configuration, whose result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "config/kestoc.h"
#include "shared/console/console.h"
#include "shared/files/dos_path.h"
#include "shared/program_info.h"

namespace {

constexpr kesto::ProgramInfo::Item kExitStatuses[] = {
    {"0", "ended with S (saved) or Q (quit without saving)"},
    {"1", "the input ended before that; nothing more was written"},
};
constexpr kesto::ProgramInfo kKestoc = {
    .name = "kestoc",
    .purpose =
        "Creates and edits the settings (KESTO.CFG) and the network names (KESTO.NET)\n"
        "in the current folder.",
    .exit_statuses = kExitStatuses,
};

}  // namespace

int main(int argc, char** argv) {
  // Comes before open_console, so an information request is answered on standard output without a
  // console being opened.
  if (auto status = kesto::answer_info_request(kKestoc, argc, argv, std::cout)) return *status;
  auto console = kesto::open_console();
  kesto::DosPaths paths;
  // argv + 1 leaves out the program name.
  return kesto::run_kestoc(*console, paths, std::vector<std::string>(argv + 1, argv + argc));
}
