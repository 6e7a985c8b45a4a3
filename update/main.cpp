#include <string>
#include <vector>

#include "shared/console/console.h"
#include "shared/files/dos_path.h"
#include "update/report_hand_over.h"
#include "update/update_run.h"

int main(int argc, char** argv) {
  auto console = kesto::open_console();
  kesto::DosPaths paths;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto outcome = kesto::update::run_kestou(*console, paths, args);
  if (!outcome.hand_over_to_report) return outcome.exit_status;
  console.reset();  // the terminal is given back before the report takes it
  return kesto::update::exec_report_program();
}
