// Running the report program when the update is done.
#pragma once

#include <string>

namespace kesto::update {

struct ReportRun {
  // The report program ran: its exit status (128 + the signal that ended it).
  bool ran = false;
  int exit_status = 0;
  // When it could not be started, the message to show.
  std::string failure{};
};

// Runs "kestor" from the folder of this executable with an empty command
// line and waits for it to end.
ReportRun run_report_program();

}  // namespace kesto::update
