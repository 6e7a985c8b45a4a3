// A fresh folder for one test, made the current directory while it lives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::testing {

class TempDir {
 public:
  TempDir() : old_(std::filesystem::current_path()) {
    // create_directory makes a folder only where none was: the name is ours.
    std::random_device seed;
    std::mt19937_64 names(seed());
    do path_ = std::filesystem::temp_directory_path() / ("kesto-test-" + std::to_string(names() % 100000000));
    while (!std::filesystem::create_directory(path_));
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    // Tests may leave read-only files and folders behind; a link is never
    // followed, so that the file it leads to (a device, say) keeps its mode.
    for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
      if (!e.is_symlink(ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes bytes to a file below the folder, making its folders.
  std::filesystem::path write(const std::filesystem::path& rel, std::string_view bytes) const {
    auto p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  std::string read(const std::filesystem::path& rel) const {
    std::ifstream in(path_ / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path old_;
  std::filesystem::path path_;
};

}  // namespace kesto::testing
