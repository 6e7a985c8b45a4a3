// KESTOR: writes the conference menu display file.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "report/free_memory.h"
#include "shared/console/console.h"
#include "shared/files/dos_path.h"

namespace kesto::report {

// What the run takes from the machine; tests put in their own.
struct ReportEnvironment {
  // SOURCE_DATE_EPOCH is looked up here.
  DosPaths::Getenv getenv = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
  std::function<std::uint64_t()> free_memory = measure_free_memory;
};

// The whole run; `args` is the command line (the security level). 0 when the
// display file was written, 1 when the run ended through its abort path.
int run_kestor(Console& console, DosPaths& paths, const std::vector<std::string>& args,
               const ReportEnvironment& environment = {});

}  // namespace kesto::report
