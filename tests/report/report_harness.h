// A BBS folder for one report run: KESTO.CFG, KESTO.NET and KESTO.DAT in a
// fresh current directory, drive C: in its folder "C", and the run itself on
// a ScriptedConsole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/report_run.h"
#include "shared/conf_record.h"
#include "shared/config_record.h"
#include "shared/console/scripted_console.h"
#include "tests/support/dos_paths.h"
#include "tests/support/temp_dir.h"

namespace kesto::report::testing {

// 2024-03-07 14:05:00 UTC.
inline constexpr const char* kAfternoonEpoch = "1709820300";

inline ConfRecord conference(const std::string& name, std::int16_t msgs = 0, std::int16_t net = 0) {
  ConfRecord r;
  r.ConfName.set(name);
  r.ConfDesc.set("Description of " + name);
  r.ScrCount = 1;
  r.BltCount = 2;
  r.DirCount = 0;
  r.DorCount = 4;
  r.MsgCount = msgs;
  r.NetId = net;
  for (int column = 0; column < 9; ++column) r.color(column) = 112;
  r.NumColor = 244;
  r.NamColor = 161;
  r.NetColor = 255;
  return r;
}

struct Bbs {
  kesto::testing::TempDir dir;
  ConfigRecord config = ConfigRecord::defaults();
  // Names of KESTO.NET records 1..n (each cut or padded to 8); nullopt: no file.
  std::optional<std::vector<std::string>> net_names = std::vector<std::string>(24, "");
  std::vector<ConfRecord> conferences;
  std::optional<std::string> epoch = kAfternoonEpoch;
  std::optional<std::string> levels_variable;  // KESTO_LEVELS
  std::uint64_t free_memory = std::uint64_t{1} << 32;
  ScriptedConsole console;

  Bbs() { std::filesystem::create_directories(dir.path() / "C" / "PCB" / "GEN"); }

  void write_files() const {
    auto cfg = config.encode();
    dir.write("KESTO.CFG", std::string(cfg.begin(), cfg.end()));
    if (net_names) {
      std::string net;
      for (const auto& name : *net_names) net += FixedText<8>::from(name).str();
      dir.write("KESTO.NET", net);
    }
    std::string dat;
    for (const auto& r : conferences) {
      auto bytes = r.encode();
      dat.append(bytes.begin(), bytes.end());
    }
    dir.write("KESTO.DAT", dat);
  }

  DosPaths paths() const { return kesto::testing::paths_for({{"KESTO_DRIVE_C", (dir.path() / "C").string()}}); }

  // Writes the files (unless told not to) and runs the report.
  int run(const std::vector<std::string>& args = {}, bool write = true) {
    if (write) write_files();
    DosPaths p = paths();
    ReportEnvironment env;
    env.getenv = [e = epoch, levels = levels_variable](const std::string& name) -> std::optional<std::string> {
      if (name == "SOURCE_DATE_EPOCH") return e;
      if (name == "KESTO_LEVELS") return levels;
      return std::nullopt;
    };
    auto free = free_memory;
    env.free_memory = [free] { return free; };
    return run_kestor(console, p, args, env);
  }

  std::filesystem::path display_path(const std::string& name = "CNFN") const {
    return dir.path() / "C" / "PCB" / "GEN" / name;
  }
  std::string display(const std::string& name = "CNFN") const {
    return dir.read(std::filesystem::path("C") / "PCB" / "GEN" / name);
  }
};

// Conferences "Conf 0" to "Conf COUNT-1", each of one line.
inline void add_conferences(Bbs& bbs, int count) {
  for (int i = 0; i < count; ++i) bbs.conferences.push_back(conference("Conf " + std::to_string(i), 1));
}

// How often `what` is in `text`.
inline int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace kesto::report::testing
