// A file followed by its name: which file the name points to now, and how
// long that file is, from one look at the name.
#pragma once

#include <cstdint>
#include <filesystem>

#include "shared/files/error.h"
#include "shared/files/file_ops.h"

namespace kesto {

struct NamedFile {
  FileIdentity identity;
  std::uint64_t length = 0;
};

ErrorOr<NamedFile> named_file(const std::filesystem::path& path);

}  // namespace kesto
