/*
 * Finds the folder of the running executable through /proc, starts kestor from it as a child
 * process with the same environment, and turns the way the child ended into one exit status.
 */
#include "update/report_hand_over.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

extern char** environ;

namespace kesto::update {

ReportRun run_report_program() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {.failure = "KESTOU: cannot find its own folder to start KESTOR: " + ec.message()};
  const std::string report = (self.parent_path() / "kestor").string();
  char name[] = "kestor";
  char* const argv[] = {name, nullptr};
  pid_t pid = 0;
  if (const int e = ::posix_spawn(&pid, report.c_str(), nullptr, nullptr, argv, environ); e != 0)
    return {.failure = "KESTOU: could not start the report program " + report + ": " + std::strerror(e)};
  int status = 0;
  // A signal caught during the wait interrupts waitpid with EINTR although the child still runs,
  // so the wait is taken up again.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return {.ran = true, .exit_status = 1};
  // A child ended by signal 9 gives 137.
  return {.ran = true, .exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

}  // namespace kesto::update
