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

namespace kesto::merge {

class RemovalOnSignal {
 public:
  // One at a time; the path is copied for the handler.
  explicit RemovalOnSignal(const std::filesystem::path& path);
  ~RemovalOnSignal();
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;
};

}  // namespace kesto::merge
