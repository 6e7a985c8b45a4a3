// The viewer's flow: the command line, then the exports, the terminal view
// or the plain text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shared/console/console.h"
#include "shared/console/console_backend.h"
#include "shared/files/dos_path.h"

namespace kesto::viewer {

struct Surroundings {
  // The console when the view has a terminal; nullptr in line mode.
  std::function<std::unique_ptr<Console>()> open_terminal;
  int out_fd = 1;  // plain text
  int err_fd = 2;  // messages
  std::function<LocalDateTime()> now = local_now;
  // The variables of the drive mapping; unset: the process environment.
  DosPaths::Getenv getenv{};
};

int run_kestov(const std::vector<std::string>& args, const Surroundings& surroundings);

}  // namespace kesto::viewer
