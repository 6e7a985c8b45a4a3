// A display file rendered whole, into a string, by one of the outputs
// (AnsiExport, HtmlExport, PlainText); for the tests and the fuzz target.
#pragma once

#include <string>
#include <string_view>

#include "shared/files/error.h"
#include "viewer/display_interpreter.h"

namespace kesto::viewer::testing {

// `args` follow the output's writer. The writer cannot fail.
template <class Output, class... Args>
std::string render_whole(std::string_view file, const MacroText& macros, Args... args) {
  std::string written;
  Output output(
      [&written](std::string_view bytes) -> Status {
        written += bytes;
        return {};
      },
      args...);
  DisplayInterpreter interpreter(macros, output);
  interpreter.feed(file);
  interpreter.finish();
  (void)output.finish();
  return written;
}

}  // namespace kesto::viewer::testing
