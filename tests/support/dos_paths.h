// DOS paths for tests: the drive mapping sees only the variables a test gives.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "shared/files/dos_path.h"

namespace kesto::testing {

using Environment = std::map<std::string, std::string>;

// DOS paths that see only `env` (the KESTO_DRIVE_ variables of a test).
inline DosPaths paths_for(Environment env) {
  return DosPaths([env = std::move(env)](const std::string& name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  });
}

}  // namespace kesto::testing
