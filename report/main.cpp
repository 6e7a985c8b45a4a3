/*
 * Either answers a request for program information or runs the report, whose result becomes the
 * exit status. The constant tables hold the text of that answer.
 */
#include <iostream>
#include <string>
#include <vector>

#include "report/report_run.h"
#include "shared/console/console.h"
#include "shared/files/dos_path.h"
#include "shared/program_info.h"

namespace {

constexpr kesto::ProgramInfo::Item kArguments[] = {
    {"LEVEL",
     "write CNFNLEVEL, the conferences of that security level or\n"
     "below (none, 0 or less: CNFN, every conference)"},
};
constexpr kesto::ProgramInfo::Item kEnvironment[] = {
    {"SOURCE_DATE_EPOCH", "seconds since 1970 (UTC) for the \"Updated:\" stamp"},
};
constexpr kesto::ProgramInfo::Item kExitStatuses[] = {
    {"0", "the display file was written"},
    {"1",
     "the run was aborted (settings missing, path not found, file\n"
     "in use, disk error, too little memory to sort)"},
};
constexpr kesto::ProgramInfo kKestor = {
    .name = "kestor",
    .command_line = "[LEVEL]",
    .purpose = "Writes the conference menu display file CNFN named in KESTO.CFG.",
    .arguments = kArguments,
    .environment = kEnvironment,
    .exit_statuses = kExitStatuses,
};

}  // namespace

int main(int argc, char** argv) {
  // Comes before the console is opened, so the answer goes to plain standard output.
  if (kesto::answer_info_request(kKestor, argc, argv, std::cout)) return 0;
  auto console = kesto::open_console();
  kesto::DosPaths paths;
  // The program's name is left out. The run joins the remaining words with blanks and reads the
  // level from that one text.
  return kesto::report::run_kestor(*console, paths, std::vector<std::string>(argv + 1, argv + argc));
}
