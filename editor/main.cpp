/*
 * Answers an information request on the command line or else runs the editor on a newly opened
 * console, whose result becomes the exit status.
 */
#include <iostream>

#include "editor/kestoe.h"
#include "shared/console/console.h"
#include "shared/files/dos_path.h"
#include "shared/program_info.h"

namespace {

constexpr kesto::ProgramInfo::Item kExitStatuses[] = {
    {"0", "left with Alt+X, the settings saved"},
    {"1", "ended at start-up, by the end of the input, or without saving"},
};
constexpr kesto::ProgramInfo kKestoe = {
    .name = "kestoe",
    .purpose =
        "The appearance editor: the menu as it will look, its colours, boxes,\n"
        "descriptions and networks, from KESTO.CFG, KESTO.NET and KESTO.DAT.",
    .exit_statuses = kExitStatuses,
};

}  // namespace

int main(int argc, char** argv) {
  // Such a request ends the program here, before the console is opened and the editor clears the
  // screen.
  if (auto status = kesto::answer_info_request(kKestoe, argc, argv, std::cout)) return *status;
  auto console = kesto::open_console();
  kesto::DosPaths paths;
  return kesto::editor::run_kestoe(*console, paths);
}
