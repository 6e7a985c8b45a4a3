// Whole runs of kestou on a fuzzed tree: KESTO.DAT, CNAMES and a list file
// that CNAMES may name as LIST. KESTO.DAT stays whole records, the shrink's
// scratch file is gone afterwards, KESTO.BAK keeps what a shrink cut, and
// nothing else is created.
#include <cstdint>
#include <set>
#include <string>

#include "shared/config_record.h"
#include "shared/console/scripted_console.h"
#include "shared/files/dos_path.h"
#include "tests/fuzz/fuzz_support.h"
#include "update/update_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kesto::fuzz::ScratchFolder folder;
  folder.reset();
  const auto parts = kesto::fuzz::split_parts(data, size, 3);
  kesto::ConfigRecord config = kesto::ConfigRecord::defaults();
  config.CnamesPath.set("CNAMES");
  const auto cfg = config.encode();
  folder.write("KESTO.CFG", std::string(cfg.begin(), cfg.end()));
  folder.write("KESTO.DAT", parts[0]);
  folder.write("CNAMES", parts[1]);
  folder.write("LIST", parts[2]);

  kesto::ScriptedConsole console;
  kesto::DosPaths paths([](const std::string&) { return std::optional<std::string>(); });
  const auto outcome = kesto::update::run_kestou(console, paths, {});

  const std::string dat = folder.read("KESTO.DAT");
  kesto::fuzz::check(outcome.exit_status != 0 || dat.size() % 126 == 0, "a completed run leaves whole records");
  const std::set<std::string> allowed{"KESTO.CFG", "KESTO.DAT", "CNAMES", "LIST", "KESTO.BAK"};
  for (const std::string& name : folder.names())
    kesto::fuzz::check(allowed.contains(name), "the run creates only KESTO.DAT and KESTO.BAK");
  if (folder.names().contains("KESTO.BAK")) {
    // The shrink keeps the file it replaces: the records as updated, then
    // the ones it cut, as they were.
    const std::string bak = folder.read("KESTO.BAK");
    kesto::fuzz::check(bak.size() == parts[0].size() && bak.compare(0, dat.size(), dat) == 0 &&
                           bak.compare(dat.size(), std::string::npos, parts[0], dat.size()) == 0,
                       "KESTO.BAK holds the records the shrink cut");
  }
  return 0;
}
