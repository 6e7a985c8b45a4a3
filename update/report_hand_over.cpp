/*
 * Decides whether the report program follows the update, separates its options from the update's
 * own and runs it. The list that take_report_options collects has the form run_report_program
 * takes, and the way the child ended comes back as a ReportRun.
 */
#include "update/report_hand_over.h"

#include <string>
#include <system_error>
#include <vector>

#include "shared/program_start.h"
#include "shared/text.h"

namespace kesto::update {

bool hands_over_to_report(std::string_view command_line) {
  return upper_ascii(command_line).find("/R") != std::string::npos;
}

std::vector<std::string> take_report_options(std::vector<std::string>& args) {
  std::vector<std::string> report_args, own;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--levels") {
      report_args.push_back(args[i]);
      // ++i consumes the value, so it does not end up in `own`. With --levels as the last argument
      // there is none, and the option goes on alone.
      if (i + 1 < args.size()) report_args.push_back(args[++i]);
    } else if (args[i] == "--plain") {
      report_args.push_back(args[i]);
    } else {
      own.push_back(args[i]);
    }
  }
  args = std::move(own);
  return report_args;
}

ReportRun run_report_program(const std::vector<std::string>& report_args) {
  std::error_code ec;
  const auto report = program_beside_self("kestor", ec);
  if (!report) return {.failure = "KESTOU: cannot find its own folder to start KESTOR: " + ec.message()};
  std::vector<std::string> argv{"kestor"};
  argv.insert(argv.end(), report_args.begin(), report_args.end());
  const ProgramEnd end = run_program(*report, argv);
  switch (end.kind) {
    case ProgramEnd::Kind::kNotStarted: {
      const std::u8string path = report->u8string();
      // Without a text for the error, its number is shown.
      const std::string reason = start_error_text(end.value).value_or("error " + std::to_string(end.value));
      return {.failure = "KESTOU: could not start the report program " + std::string(path.begin(), path.end()) + ": " +
                         reason};
    }
    // As a shell reports it: signal 9 gives exit status 137.
    case ProgramEnd::Kind::kKilled: return {.ran = true, .exit_status = 128 + end.value};
    case ProgramEnd::Kind::kExited: break;
  }
  return {.ran = true, .exit_status = end.value};
}

}  // namespace kesto::update
