#include "update/report_hand_over.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace kesto::update {

int exec_report_program() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::fprintf(stderr, "KESTOU: cannot find its own folder to start KESTOR: %s\n",
                 ec.message().c_str());
    return 1;
  }
  const std::string report = (self.parent_path() / "kestor").string();
  char name[] = "kestor";
  char* const argv[] = {name, nullptr};
  ::execv(report.c_str(), argv);
  std::fprintf(stderr, "KESTOU: could not start the report program %s: %s\n", report.c_str(),
               std::strerror(errno));
  return 1;
}

}  // namespace kesto::update
