// KESTO.TMP removed when SIGINT, SIGTERM or SIGHUP ends the run: the handler
// unlinks the file and hands the signal on to the action that was there
// before, the console's (which gives the terminal back and ends the process
// as the signal would) or the default, so the run still ends with 128 + the
// signal's number.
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
