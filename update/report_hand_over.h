// Running the report program when the update is done.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kesto::update {

struct ReportRun {
  // The report program ran: its exit status (128 + the signal that ended it).
  bool ran = false;
  int exit_status = 0;
  // When it could not be started, the message to show.
  std::string failure{};
};

// "/R" anywhere in the command line, in either letter case.
bool hands_over_to_report(std::string_view command_line);

// The report's own options on this program's command line ("--levels LIST",
// "--plain"), taken out of `args` and handed on to it unchanged.
std::vector<std::string> take_report_options(std::vector<std::string>& args);

// Runs "kestor" from the folder of this executable with `report_args` (none:
// an empty command line) and waits for it to end.
ReportRun run_report_program(const std::vector<std::string>& report_args = {});

}  // namespace kesto::update
