// Everything the update run keeps from start to end.
#pragma once

#include <cstdint>
#include <string>

#include "shared/console/console.h"
#include "shared/files/dos_path.h"
#include "update/error_handler.h"

namespace kesto::update {

// The list paths of conference 0, as CNAMES gives them.
struct MainBoardLists {
  std::string doors;
  std::string bulletins;
  std::string scripts;
  std::string directories;
};

struct UpdateState {
  UpdateState(Console& screen, DosPaths& dos_paths) : console(screen), paths(dos_paths) {}

  Console& console;
  DosPaths& paths;
  ErrorHandler handler{console};
  std::string command_line;
  // Conference being read; after the loop, the number of conferences read.
  int conference = 0;
  // Length of KESTO.DAT at open / 126, a real number (10.5 for a torn file).
  double previous_records = 0;
  // Length of KESTO.DAT in bytes: at open, then as the records written left it.
  std::uint64_t data_length = 0;
  MainBoardLists main_board;
};

}  // namespace kesto::update
