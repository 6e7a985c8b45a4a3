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
  console->suspend();  // the terminal is given back before the report takes it
  const std::string failure = kesto::update::exec_report_program();
  console->resume();
  console->bell();
  console->print_line(failure);
  console->wait_seconds(3);  // readable before the screen is given back
  return 1;
}
