// A small PCBoard tree for the update program's tests: KESTO.CFG, CNAMES,
// list files and message bases under a drive folder, and KESTO.DAT records
// built byte by byte from the record layout.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "shared/console/scripted_console.h"
#include "shared/files/dos_path.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_dir.h"
#include "update/update_run.h"

namespace kesto::testing {

// The lines of a conference's CNAMES block that the update program reads.
struct Conference {
  std::string name{};
  std::string echo = "0";      // line 6
  std::string message_base{};  // line 10
  std::string doors{};         // line 22
  std::string security = "0";  // line 23
  std::string bulletins{};     // line 25
  std::string scripts{};       // line 28
  std::string directories{};   // line 31
};

// The 33 lines of a block, CR LF ended; the unused lines as PCBoard writes them.
inline std::vector<std::string> block_lines(const Conference& c) {
  return {c.name,
          "-1",
          "0",
          "0",
          "0",
          c.echo,
          "0",
          "0",
          "4",
          c.message_base,
          "C:\\PCB\\GEN\\BRDM",
          "C:\\PCB\\GEN\\BRDS",
          "C:\\PCB\\GEN\\NEWS",
          "2",
          "PUBLIC",
          "C:\\PCB\\UPLOAD\\",
          "2",
          "PRIVATE",
          "C:\\PCB\\PRIVUPLD\\",
          "-1",
          "C:\\PCB\\GEN\\DOORS",
          c.doors,
          c.security,
          "C:\\PCB\\GEN\\BLT",
          c.bulletins,
          "",
          "C:\\PCB\\GEN\\SCRIPT",
          c.scripts,
          "",
          "C:\\PCB\\GEN\\DIR",
          c.directories,
          "",
          "C:\\PCB\\MAIN\\DLPATH.LST"};
}

inline std::string cnames_text(const std::vector<Conference>& conferences) {
  std::string text;
  for (const auto& c : conferences)
    for (const auto& line : block_lines(c)) text += line + "\r\n";
  return text;
}

// KESTO.CFG as the configuration program writes it, with the CNAMES path given.
inline std::string config_bytes(std::string_view cnames_path) {
  std::string b(256, ' ');
  b.replace(25, 24, "Your BBS NAME goes Here!");
  b.replace(77, cnames_path.size(), cnames_path);
  b.replace(107, 15, "C:\\PCB\\GEN\\CNFN");
  b.replace(137, 27, "NUMNAMDESSCRBLTDIRDORMSGNET");
  for (int i = 0; i < 16; ++i) b.replace(164 + 2 * i, 2, std::string("\xF0\x00", 2));
  b.replace(196, 2, std::string("\x17\x00", 2));
  b.replace(198, 6, "YYYYYY");
  b.replace(252, 4, std::string("\x01\x00\x00\x00", 4));
  return b;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A message base whose first block holds these bytes at 8-11.
inline std::string message_base(std::array<std::uint8_t, 4> active) {
  std::string b(128, ' ');
  b.replace(0, 8, std::string(8, '\0'));
  for (int i = 0; i < 4; ++i) b[8 + i] = static_cast<char>(active[i]);
  return b;
}

// Record n (from 1) of a KESTO.DAT image.
inline std::string record(const std::string& dat, std::size_t n) { return dat.substr((n - 1) * 126, 126); }

// Conferences "Conf 0" to "Conf COUNT-1" as CNAMES lists them.
inline std::vector<Conference> listed(int count) {
  std::vector<Conference> list;
  for (int i = 0; i < count; ++i) list.push_back({.name = "Conf " + std::to_string(i)});
  return list;
}

// The records of listed(count) with the descriptions a sysop typed.
inline std::string typed_records(int count) {
  std::string dat;
  for (int i = 0; i < count; ++i)
    dat += golden({.name = "Conf " + std::to_string(i), .desc = "Typed by the sysop " + std::to_string(i)});
  return dat;
}

// Records of listed(count) that the update leaves as they are: no lists,
// security 0, every other field of their own.
inline std::string kept_records(int count) {
  std::string dat;
  for (int i = 0; i < count; ++i)
    dat += golden({.name = "Conf " + std::to_string(i),
                   .desc = "Description " + std::to_string(i),
                   .net = static_cast<std::int16_t>(i % 25),
                   .colors = {240, 241, 242, 243, 244, 245, 246, 247, static_cast<std::int16_t>(1 + i % 200)},
                   .reserved = {9, 8, 7, static_cast<std::uint8_t>(i)}});
  return dat;
}

// A temp folder with drive C: under it, KESTO.CFG naming C:\PCB\MAIN\CNAMES,
// and the program run on a ScriptedConsole.
class PcboardTree : public ::testing::Test {
 public:
  static constexpr const char* kCnames = "C:\\PCB\\MAIN\\CNAMES";

  PcboardTree()
      : drive_((dir_.path() / "c").string()),
        paths_([drive = drive_](const std::string& name) -> std::optional<std::string> {
          if (name == "KESTO_DRIVE_C") return drive;
          return std::nullopt;
        }) {
    std::filesystem::create_directories(drive_);
    dir_.write("KESTO.CFG", config_bytes(kCnames));
  }

  // Host path below the drive folder for a path "C:\...".
  std::filesystem::path host(std::string_view dos) const {
    std::string rel(dos.substr(3));
    for (auto& ch : rel)
      if (ch == '\\') ch = '/';
    return std::filesystem::path(drive_) / rel;
  }
  void put(std::string_view dos, std::string_view bytes) const {
    std::filesystem::create_directories(host(dos).parent_path());
    dir_.write(host(dos), bytes);
  }
  void cnames(const std::vector<Conference>& conferences) const { put(kCnames, cnames_text(conferences)); }
  std::string data() const { return dir_.read("KESTO.DAT"); }

  update::UpdateOutcome run(const std::vector<std::string>& args = {}) {
    return update::run_kestou(console_, paths_, args);
  }

  // The screen row whose text starts with `prefix`; 0 when none.
  int row_starting(std::string_view prefix) const {
    for (int row = 1; row <= kScreenRows; ++row)
      if (console_.row_text(row).rfind(prefix, 0) == 0) return row;
    return 0;
  }
  bool screen_has(std::string_view text) const { return console_.screen_text().find(text) != std::string::npos; }

  TempDir dir_;
  std::string drive_;
  ScriptedConsole console_;
  DosPaths paths_;
};

}  // namespace kesto::testing
