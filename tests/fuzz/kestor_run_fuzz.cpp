// Whole runs of kestor on a fuzzed tree: the settings (written to CNFN in
// the folder), KESTO.NET, KESTO.DAT and the two message files. The run only
// reads its inputs and writes nothing but the display file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "report/report_run.h"
#include "shared/config_record.h"
#include "shared/console/scripted_console.h"
#include "shared/files/dos_path.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kesto::fuzz::ScratchFolder folder;
  folder.reset();
  const auto parts = kesto::fuzz::split_parts(data, size, 5);
  std::array<std::uint8_t, kesto::ConfigRecord::kSize> cfg{};
  std::copy_n(parts[0].begin(), std::min(parts[0].size(), cfg.size()), cfg.begin());
  kesto::ConfigRecord config = kesto::ConfigRecord::decode(cfg);
  config.CnfnPath.set("CNFN");  // never a path outside the folder
  const auto bytes = config.encode();
  const std::string settings(bytes.begin(), bytes.end());
  folder.write("KESTO.CFG", settings);
  folder.write("KESTO.NET", parts[1]);
  folder.write("KESTO.DAT", parts[2]);
  folder.write("$KESTO1.MSG", parts[3]);
  folder.write("$KESTO2.MSG", parts[4]);

  kesto::ScriptedConsole console;
  kesto::DosPaths paths([](const std::string&) { return std::optional<std::string>(); });
  kesto::report::ReportEnvironment environment;
  environment.getenv = [](const std::string&) -> std::optional<std::string> { return "0"; };
  environment.free_memory = [] { return std::uint64_t{1} << 30; };
  const int status = kesto::report::run_kestor(console, paths, {}, environment);

  kesto::fuzz::check(status == 0 || status == 1, "the run ends completed or aborted");
  kesto::fuzz::check(folder.read("KESTO.CFG") == settings, "KESTO.CFG is only read");
  kesto::fuzz::check(folder.read("KESTO.NET") == parts[1], "KESTO.NET is only read");
  kesto::fuzz::check(folder.read("KESTO.DAT") == parts[2], "KESTO.DAT is only read");
  const std::set<std::string> allowed{"KESTO.CFG", "KESTO.NET", "KESTO.DAT", "$KESTO1.MSG", "$KESTO2.MSG", "CNFN"};
  for (const std::string& name : folder.names())
    kesto::fuzz::check(allowed.contains(name), "the run writes only the display file");
  return 0;
}
