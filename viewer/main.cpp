/*
 * Describes the program for its help and starts it. A request for information is answered from the
 * kKestov table and ends the program there; any other command line goes to run_kestov with a way
 * to open the terminal, and its result is the exit status. The descriptors, clock and drive
 * mapping keep the defaults of Surroundings.
 */
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "shared/console/console.h"
#include "shared/program_info.h"
#include "viewer/kestov.h"
#include "viewer/png_export.h"

namespace {

// The text for --png is chosen when compiling, so the help tells what this build can do; the
// option itself is listed either way.
constexpr kesto::ProgramInfo::Item kArguments[] = {
    {"FILE", "the display file to show, e.g. the CNFN menu kestor writes, as a\nDOS path (C:\\PCB\\GEN\\CNFN) or a host path; - reads standard input"},
    {"--ansi OUT", "write the screen as an ANSI file instead"},
    {"--html OUT", "write the screen as a web page instead"},
    {"--png OUT",
     kesto::viewer::kPngBuilt
         ? "draw the whole display as a PNG picture instead (8x16 font, VGA colours)"
         : "draw the display as a PNG picture: not in this kestov, built without libansilove"},
    {"--page N", "with --png: only the Nth screen a caller goes on to, 80x25"},
    {"--date MM-DD-YY", "the date @SYSDATE@ shows (default: today)"},
    {"--time HH:MM", "the time @SYSTIME@ shows (default: now)"},
};
// These must agree with what run_kestov returns, a --page past the last screen included, which is
// a wrong command line.
constexpr kesto::ProgramInfo::Item kExitStatuses[] = {
    {"0", "the file was shown or written"},
    {"1", "the file or an export could not be read or written"},
    {"2", "the command line was wrong"},
};
constexpr kesto::ProgramInfo kKestov = {
    .name = "kestov",
    .command_line = "[--ansi OUT] [--html OUT] [--png OUT [--page N]] [--date MM-DD-YY] [--time HH:MM] FILE",
    .purpose =
        "Shows a PCBoard display file as a caller's 80x25 screen shows it: @X colour\n"
        "codes, @CLS@, @MORE@, @POFF@, @PON@, @SYSDATE@ and @SYSTIME@. PgUp, PgDn, Home\n"
        "and End scroll, any key goes on from a more-prompt, q ends. Without a terminal\n"
        "it writes the plain text.",
    .arguments = kArguments,
    .exit_statuses = kExitStatuses,
};

}  // namespace

int main(int argc, char** argv) {
  if (auto status = kesto::answer_info_request(kKestov, argc, argv, std::cout)) return *status;
  kesto::viewer::Surroundings surroundings;
  // Without a terminal the plain text goes to standard output, with no log line before it.
  // With the display file piped in ("-"), the keys come from the terminal.
  surroundings.open_terminal = [] { return kesto::open_terminal_console(kesto::KeysFrom::kTerminalWhenPiped); };
  // The program's own name, argv[0], is left out.
  return kesto::viewer::run_kestov(std::vector<std::string>(argv + 1, argv + argc), surroundings);
}
