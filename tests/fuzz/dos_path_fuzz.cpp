// The DOS path mapping: a path on drive C: never resolves to a place outside
// the drive's folder, whatever its dots, separators and letter case.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "shared/files/dos_path.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kesto::fuzz::ScratchFolder folder;
  static const std::filesystem::path drive = [] {
    folder.reset();
    std::filesystem::create_directories(folder.path() / "C" / "PCB" / "MAIN");
    folder.write("C/PCB/MAIN/CNAMES", "x");
    std::filesystem::create_directories(folder.path() / "outside");
    return std::filesystem::canonical(folder.path() / "C");
  }();
  kesto::DosPaths paths([](const std::string& name) -> std::optional<std::string> {
    if (name == "KESTO_DRIVE_C") return drive.string();
    return std::nullopt;
  });
  const std::string dos = "C:" + std::string(reinterpret_cast<const char*>(data), size);
  auto host = paths.resolve(dos);
  if (!host.ok()) return 0;
  const std::filesystem::path where = std::filesystem::weakly_canonical(*host);
  const auto [drive_end, where_end] = std::mismatch(drive.begin(), drive.end(), where.begin(), where.end());
  kesto::fuzz::check(drive_end == drive.end(), "a drive path stays in the drive's folder");
  return 0;
}
