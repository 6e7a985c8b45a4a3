// A display file read once, piece by piece, through the interpreter.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "shared/files/error.h"
#include "shared/files/unique_fd.h"
#include "viewer/display_interpreter.h"

namespace kesto::viewer {

class DisplayReader {
 public:
  // Opens the file for shared reading, never waiting at the open (a FIFO
  // without a writer reads as empty); a terminal is refused (75). Its lines
  // go to `sink`.
  static ErrorOr<std::unique_ptr<DisplayReader>> open(const std::filesystem::path& file, const MacroText& macros,
                                                      LineSink& sink);
  DisplayReader(const DisplayReader&) = delete;
  DisplayReader& operator=(const DisplayReader&) = delete;

  // Reads the next piece; false once the whole file is in (or a read failed).
  bool read_more();
  // The rest of the file; the first failed read.
  Status read_all();
  const Status& status() const { return status_; }

 private:
  DisplayReader(UniqueFd fd, const MacroText& macros, LineSink& sink);

  UniqueFd fd_;
  DisplayInterpreter interpreter_;
  std::string buffer_;
  bool complete_ = false;
  Status status_;
};

}  // namespace kesto::viewer
