#include "update/report_hand_over.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "shared/text.h"

extern char** environ;

namespace kesto::update {

bool hands_over_to_report(std::string_view command_line) {
  return upper_ascii(command_line).find("/R") != std::string::npos;
}

std::vector<std::string> take_report_options(std::vector<std::string>& args) {
  std::vector<std::string> report_args, own;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--levels") {
      report_args.push_back(args[i]);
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
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {.failure = "KESTOU: cannot find its own folder to start KESTOR: " + ec.message()};
  const std::string report = (self.parent_path() / "kestor").string();
  std::string name = "kestor";
  std::vector<std::string> texts = report_args;
  std::vector<char*> argv{name.data()};
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (const int e = ::posix_spawn(&pid, report.c_str(), nullptr, nullptr, argv.data(), environ); e != 0)
    return {.failure = "KESTOU: could not start the report program " + report + ": " + std::strerror(e)};
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return {.ran = true, .exit_status = 1};
  return {.ran = true, .exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

}  // namespace kesto::update
