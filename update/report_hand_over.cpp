#include "update/report_hand_over.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace kesto::update {

std::string exec_report_program() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "KESTOU: cannot find its own folder to start KESTOR: " + ec.message();
  const std::string report = (self.parent_path() / "kestor").string();
  char name[] = "kestor";
  char* const argv[] = {name, nullptr};
  ::execv(report.c_str(), argv);
  return "KESTOU: could not start the report program " + report + ": " + std::strerror(errno);
}

}  // namespace kesto::update
