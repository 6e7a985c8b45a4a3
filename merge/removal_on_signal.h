// KESTO.TMP removed when the run is ended from outside. On Linux by SIGINT,
// SIGTERM or SIGHUP: the handler unlinks the file and hands the signal on to
// the action that was there before, the console's (which gives the terminal
// back and ends the process as the signal would) or the default, so the run
// still ends with 128 + the signal's number. On Windows by a console control
// event (Ctrl+C, Ctrl+Break, the window closed, logoff, shutdown): the
// handler deletes the file and leaves the event to the handlers installed
// before it, the console's or the system's, which end the process.
#pragma once

#include <filesystem>

#include "shared/program_info.h"

namespace kesto::merge {

// The exit status of a run ended so, as --help names it: on Windows the
// system's own for a process a console event ended.
#ifdef _WIN32
inline constexpr ProgramInfo::Item kEndedFromOutside = {
    "0xC000013A", "ended by Ctrl+C, Ctrl+Break or its console window closed, KESTO.TMP removed"};
#else
inline constexpr ProgramInfo::Item kEndedFromOutside = {
    "128+n", "ended by signal n (SIGINT, SIGTERM, SIGHUP), KESTO.TMP removed"};
#endif

class RemovalOnSignal {
 public:
  // One at a time; the path is copied for the handler.
  explicit RemovalOnSignal(const std::filesystem::path& path);
  ~RemovalOnSignal();
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;
};

}  // namespace kesto::merge
