#include <iostream>
#include <string>
#include <vector>

#include "shared/console/console.h"
#include "shared/files/dos_path.h"
#include "shared/program_info.h"
#include "update/report_hand_over.h"
#include "update/update_run.h"

namespace {

constexpr kesto::ProgramInfo::Item kArguments[] = {
    {"/R", "then start kestor, from this program's folder, to write the menu"},
};
constexpr kesto::ProgramInfo::Item kExitStatuses[] = {
    {"0", "KESTO.DAT is up to date"},
    {"1",
     "KESTO.CFG, KESTO.DAT or CNAMES could not be opened, KESTO.DAT\n"
     "could not be shrunk, or kestor could not be started"},
    {"", "with /R: the status of kestor"},
};
constexpr kesto::ProgramInfo kKestou = {
    .name = "kestou",
    .command_line = "[/R]",
    .purpose =
        "Brings KESTO.DAT into line with PCBoard's CNAMES and counts each conference's\n"
        "scripts, bulletins, directories, doors and messages.",
    .arguments = kArguments,
    .exit_statuses = kExitStatuses,
};

}  // namespace

int main(int argc, char** argv) {
  if (kesto::answer_info_request(kKestou, argc, argv, std::cout)) return 0;
  auto console = kesto::open_console();
  kesto::DosPaths paths;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto outcome = kesto::update::run_kestou(*console, paths, args);
  if (!outcome.hand_over_to_report) return outcome.exit_status;
  console->suspend();  // the terminal is given back before the report takes it
  const std::string failure = kesto::update::exec_report_program();
  console->resume();
  console->bell();
  console->print_line(failure);
  console->wait_seconds(3);  // readable before the screen is given back
  return 1;
}
