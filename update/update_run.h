// The update program: brings KESTO.DAT into line with PCBoard's CNAMES.
#pragma once

#include <string>
#include <vector>

#include "shared/console/console.h"
#include "shared/files/dos_path.h"

namespace kesto::update {

struct UpdateOutcome {
  // 0 for a completed run; non-zero when a start-up step failed, a record
  // could not be written (the update then stops and hands over to nothing)
  // or the data file could not be shrunk.
  int exit_status = 0;
  // "/R" was given: the caller then runs the report program and waits for it.
  bool hand_over_to_report = false;
};

UpdateOutcome run_kestou(Console& console, DosPaths& paths, const std::vector<std::string>& args);

}  // namespace kesto::update
