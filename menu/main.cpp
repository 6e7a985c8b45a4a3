/*
 * Entry point of the menu program: it answers an information request if there is one, and
 * otherwise runs the menu on a newly opened console and exits with its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "menu/kesto_menu.h"
#include "menu/spawn_starter.h"
#include "shared/console/console.h"
#include "shared/program_info.h"

namespace {

constexpr kesto::ProgramInfo::Item kExitStatuses[] = {
    {"0", "the sysop left the menu, or any other argument was given"},
    {"1", "the input ended first"},
};
constexpr kesto::ProgramInfo kKesto = {
    .name = "kesto",
    .purpose = "The menu that starts kestoc, kestoe, kestou and kestor from its own folder.",
    .maps_dos_paths = false,
    .exit_statuses = kExitStatuses,
};

}  // namespace

int main(int argc, char** argv) {
  // Has to come before the argument check below, which would end such a request with status 0 and
  // no answer.
  if (auto status = kesto::answer_info_request(kKesto, argc, argv, std::cout)) return *status;
  std::vector<std::string> args(argv + 1, argv + argc);
  // Any argument ends the menu before it touches the terminal.
  if (!args.empty()) return 0;
  auto console = kesto::open_console();
  kesto::menu::SpawnStarter starter;
  return kesto::menu::run_menu(*console, starter, args);
}
