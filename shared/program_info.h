// What a program says about itself on --help and --version, the only two
// arguments that mean something else than on DOS.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "shared/files/error.h"

namespace kesto {

struct ProgramInfo {
  struct Item {
    std::string_view name;
    std::string_view meaning;  // "\n" goes on under the meaning above
  };

  std::string_view name;               // "kestou"
  std::string_view command_line = {};  // the DOS arguments: "[/R]"
  std::string_view purpose = {};
  std::span<const Item> arguments = {};
  // Variables of this program's own; the drive letters and the terminal's
  // variables are added to the list.
  std::span<const Item> environment = {};
  bool maps_dos_paths = true;  // reads KESTO_DRIVE_x
  std::span<const Item> exit_statuses = {};
};

// The terminal's variables, which --help lists after the program's own: on
// Linux TERM, COLORTERM and KESTO_COLORS; none on Windows, whose console has
// the PC's 16 colours and no terminal type.
std::span<const ProgramInfo::Item> terminal_variables();

// The exit status of a command line that a program does not take.
inline constexpr int kWrongCommandLine = 2;

// The status the program ends with before it opens, reads or creates
// anything, when the command line asks for no run: 0 after the usage or
// "NAME VERSION" went to `out` for exactly --help or --version; 2 after the
// usage went to `err` for an option the program does not take (an argument
// beginning with "--" other than those of its `arguments`, --help and
// --version alone, or "-h"), which is no DOS argument either. nullopt: the
// command line is the program's to run.
std::optional<int> answer_info_request(const ProgramInfo& info, int argc, const char* const* argv,
                                       std::ostream& out, std::ostream& err = std::cerr);

// The line that tells where a run's file went, for Console::set_outcome:
// "kestor: C:\PCB\GEN\CNFN written (5 conferences, 3,030 bytes)"; `file` is
// where it is on the host.
std::string written_note(std::string_view program, std::string_view dos_name, std::int64_t conferences,
                         const std::filesystem::path& file);

// The line that tells the error a run ended with, for Console::set_outcome:
// "kestodm: opening C:\PCB\DESC.TXT -> /srv/bbs/c/PCB/DESC.TXT: No such file
// or directory (error 53)".
std::string failure_note(std::string_view program, const Error& error);

// A count and its unit, grouped: "1 conference", "3,030 bytes".
std::string counted(std::int64_t n, std::string_view unit);

}  // namespace kesto
