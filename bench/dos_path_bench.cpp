// DOS path lookups in a folder of 65,535 files: names given in the case they
// have on disk, and in another case (matched through the folder's listing).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/files/dos_path.h"

namespace {

constexpr int kFiles = 65535;

std::string file_name(int i, bool lower) {
  char name[16];
  std::snprintf(name, sizeof name, lower ? "l%05d.lst" : "L%05d.LST", i);
  return name;
}

// The folder, made once for the whole run and removed at its end.
class BigFolder {
 public:
  BigFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kesto-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    for (int i = 0; i < kFiles; ++i) {
      int fd = ::open((path_ / file_name(i, false)).c_str(), O_WRONLY | O_CREAT, 0644);
      if (fd >= 0) ::close(fd);
    }
  }
  ~BigFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const BigFolder& big_folder() {
  static BigFolder folder;
  return folder;
}

void lookups(benchmark::State& state, bool other_case) {
  const std::string drive = big_folder().path().string();
  std::vector<std::string> dos_paths;
  for (int i = 0; i < kFiles; ++i) dos_paths.push_back("B:\\" + file_name(i, other_case));
  for (auto _ : state) {
    // One object per run of a program, as the programs use it.
    kesto::DosPaths paths([&](const std::string&) -> std::optional<std::string> { return drive; });
    for (const std::string& dos_path : dos_paths) {
      auto resolved = paths.resolve(dos_path);
      if (!resolved.ok()) state.SkipWithError("lookup failed");
      benchmark::DoNotOptimize(resolved);
    }
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_ExactCase(benchmark::State& state) { lookups(state, false); }
void BM_OtherCase(benchmark::State& state) { lookups(state, true); }

BENCHMARK(BM_ExactCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OtherCase)->Unit(benchmark::kMillisecond);

}  // namespace
