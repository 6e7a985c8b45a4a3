/*
 * Starts the program: it answers information requests, refuses a command line it cannot act on,
 * and otherwise opens the console and hands over to run_kestor, whose result becomes the exit
 * status. The tables above main describe the options, variables and statuses for the information
 * text.
 */
#include <iostream>
#include <string>
#include <vector>

#include "report/menu_request.h"
#include "report/report_run.h"
#include "shared/console/console.h"
#include "shared/files/dos_path.h"
#include "shared/program_info.h"

namespace {

// Descriptions only: read_menu_request decides what is accepted, so a changed option has to be
// changed in both places. The line breaks inside the texts are set by hand.
constexpr kesto::ProgramInfo::Item kArguments[] = {
    {"LEVEL",
     "write CNFNLEVEL, the conferences of that security level or\n"
     "below (none, 0 or less: CNFN, every conference)"},
    {"--levels LIST",
     "write CNFNLEVEL for each level of LIST (10,20,50,100) from one\n"
     "read and one sort"},
    {"--plain", "write CNFN too (alone: CNFN only, whatever KESTO_LEVELS holds)"},
};
constexpr kesto::ProgramInfo::Item kEnvironment[] = {
    {"SOURCE_DATE_EPOCH", "seconds since 1970 (UTC) for the \"Updated:\" stamp"},
    {"KESTO_LEVELS",
     "levels (10,20,50,100) that a run with no argument writes\n"
     "besides CNFN"},
};
// Status 2 belongs to the refusal in main, before a console is opened; 0 and 1 tell how a run
// ended.
constexpr kesto::ProgramInfo::Item kExitStatuses[] = {
    {"0", "the display file (every one asked for) was written"},
    {"1",
     "the run was aborted (settings missing, path not found, file\n"
     "in use, disk error, too little memory to sort), or one of\n"
     "several display files was not written"},
    {"2", "an option it does not take, or a LEVEL beside --levels"},
};
constexpr kesto::ProgramInfo kKestor = {
    .name = "kestor",
    .command_line = "[LEVEL | --levels LIST [--plain] | --plain]",
    .purpose = "Writes the conference menu display file CNFN named in KESTO.CFG.",
    .arguments = kArguments,
    .environment = kEnvironment,
    .exit_statuses = kExitStatuses,
};

}  // namespace

int main(int argc, char** argv) {
  if (auto status = kesto::answer_info_request(kKestor, argc, argv, std::cout)) return *status;
  const std::vector<std::string> args(argv + 1, argv + argc);
  // One environment object serves both the check below and the run, so both look up KESTO_LEVELS
  // in the same place.
  const kesto::report::ReportEnvironment environment;
  // A command line that asks for nothing sure ends before the terminal is
  // taken, as an unknown option does.
  if (auto request = kesto::report::read_menu_request(args, environment.getenv("KESTO_LEVELS"));
      !request.refused.empty()) {
    std::cerr << "kestor: " << request.refused << "\n";
    return kesto::kWrongCommandLine;
  }
  auto console = kesto::open_console();
  kesto::DosPaths paths;
  // The request read above served the refusal check and is gone by now, so the run gets the raw
  // arguments and the environment.
  return kesto::report::run_kestor(*console, paths, args, environment);
}
