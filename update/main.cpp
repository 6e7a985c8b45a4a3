/*
 * Brings KESTO.DAT up to date through run_kestou and, when /R asks for it, goes on to run the
 * report program. A request for information is answered before the console is opened, and a report
 * option without /R ends the run before the update starts. The update and the report have the
 * terminal in turn: the console is closed before the report starts and opened again only to show
 * that it could not be run. The exit status joins both results.
 */
#include <iostream>
#include <string>
#include <vector>

#include "shared/console/console.h"
#include "shared/console/line_backend.h"
#include "shared/files/dos_path.h"
#include "shared/program_info.h"
#include "update/report_hand_over.h"
#include "update/update_run.h"

namespace {

constexpr kesto::ProgramInfo::Item kArguments[] = {
    {"/R", "then run kestor, from this program's folder, to write the menu"},
    {"--levels LIST", "with /R: hand LIST (10,20,50,100) to kestor --levels"},
    {"--plain", "with /R: hand --plain to kestor (CNFN too, or alone CNFN only)"},
};
constexpr kesto::ProgramInfo::Item kExitStatuses[] = {
    {"0", "KESTO.DAT is up to date"},
    {"1",
     "KESTO.CFG, KESTO.DAT or CNAMES could not be opened, KESTO.DAT\n"
     "could not be written or shrunk, or kestor could not be started"},
    {"", "with /R: 1 when the update failed, else the status of kestor"},
    {"2", "an option it does not take, or --levels or --plain without /R"},
};
constexpr kesto::ProgramInfo kKestou = {
    .name = "kestou",
    .command_line = "[/R [--levels LIST] [--plain]]",
    .purpose =
        "Brings KESTO.DAT into line with PCBoard's CNAMES and counts each conference's\n"
        "scripts, bulletins, directories, doors and messages.",
    .arguments = kArguments,
    .exit_statuses = kExitStatuses,
};

}  // namespace

int main(int argc, char** argv) {
  if (auto status = kesto::answer_info_request(kKestou, argc, argv, std::cout)) return *status;
  auto console = kesto::open_console();
  kesto::DosPaths paths;
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::vector<std::string> report_args = kesto::update::take_report_options(args);
  std::string command_line;
  // A blank follows each argument, the last one too, so a lone /R becomes "/R ".
  for (const std::string& arg : args) command_line += arg + " ";
  if (!report_args.empty() && !kesto::update::hands_over_to_report(command_line)) {
    std::cerr << "kestou: " << report_args.front() << " is the report's: give /R too\n";
    return kesto::kWrongCommandLine;
  }
  // The outcome holds two separate results: a hand-over can be wanted although the update failed,
  // so its exit status is still needed after the report.
  const auto outcome = kesto::update::run_kestou(*console, paths, args);
  if (!outcome.hand_over_to_report) return outcome.exit_status;
  // Ended as any program ends (its last screen stays) before the report
  // takes the terminal.
  console.reset();
  // Update 1 and report 0 give 1, update 0 and report 2 give 2: the report's status counts only
  // after a good update.
  const auto report = kesto::update::run_report_program(report_args);
  // A failed update or report is a failed run for the job that started it.
  if (report.ran) return outcome.exit_status != 0 ? outcome.exit_status : report.exit_status;
  // The reset left the pointer empty, so a console must be opened anew before it is used here.
  console = kesto::open_console();
  console->bell();
  console->print_line(report.failure);
  kesto::also_to_standard_error(*console, report.failure);
  console->set_outcome(report.failure);
  console->wait_seconds(3);  // readable before the screen is given back
  // This holds even when the update itself succeeded, since the report that was asked for did not
  // run.
  return 1;
}
