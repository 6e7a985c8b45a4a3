/*
 * Reports a failed configuration load on the console and hands the same message, then the error's
 * description, to also_to_standard_error; it does not end the program itself.
 */
#include "shared/ui/config_failure.h"

#include <string_view>

#include "shared/console/line_backend.h"

namespace kesto {

void report_config_failure(Console& console, const Error& error, bool wait_after_message) {
  console.bell();
  if (console.col() != 1) console.print_line();
  // Whatever operation is not kOpen gets the READing wording.
  const std::string_view message = error.operation == FileOperation::kOpen ? "Error Occured OPENing File: KESTO.CFG"
                                                                           : "Error Occured READing File: KESTO.CFG";
  console.print_line(message);
  also_to_standard_error(console, message);
  also_to_standard_error(console, describe(error));
  if (wait_after_message) console.wait_seconds(1);
  console.set_color(7, 0);
  console.print_line(" >>>> PROGRAM ABORTED <<<<");
}

}  // namespace kesto
