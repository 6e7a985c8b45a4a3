// Starting another of the suite's programs, from the folder of the running
// executable, directly (never through a shell), and waiting for it to end.
// The menu starts each program it offers this way, kestou starts kestor.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kesto {

#ifdef _WIN32
using ProcessRef = void*;  // the process HANDLE, valid until the program has been waited for
#else
using ProcessRef = int;  // the process id
#endif

// How a started program ended.
struct ProgramEnd {
  enum class Kind { kExited, kKilled, kNotStarted };
  Kind kind = Kind::kExited;
  // The exit status; the signal that ended it (on POSIX only: a Windows
  // program always ends with a status); or the host's error number of the
  // failed start (errno on POSIX, GetLastError on Windows).
  int value = 0;
  // The last line the program wrote to its outcome channel; empty when it
  // told none or was given none.
  std::string line{};
};

// What a caller does while its program runs: the menu passes the signals of
// a session's end on and stops with the program.
class ProgramWatch {
 public:
  virtual ~ProgramWatch() = default;
  // The program has started; it is waited for next.
  virtual void started(ProcessRef /*program*/) {}
  // It has stopped (job control on POSIX; never on Windows); the wait goes
  // on once this returns.
  virtual void stopped(ProcessRef /*program*/) {}
  // It has been waited for: `program` names it no more.
  virtual void ended() {}
};

struct ProgramStart {
  // When set, the program is given a pipe of its own to write its outcome
  // line to, named in its environment by this variable (instead of any value
  // it held here): on POSIX the number of the descriptor, on Windows the
  // decimal value of the inherited HANDLE.
  const char* outcome_variable = nullptr;
  ProgramWatch* watch = nullptr;
};

// The program `name` in the folder of the running executable ("name.exe" on
// Windows); nullopt with `error` set when that folder cannot be found.
std::optional<std::filesystem::path> program_beside_self(std::string_view name, std::error_code& error);

// Runs `program` with `argv` as its argument vector (argv[0] its name; on
// Windows the arguments quoted so that the program's own argv receives each
// whole) and waits for it to end. On Windows it inherits no handle but the
// standard input, output and error and its outcome channel; on POSIX every
// descriptor not marked close-on-exec.
ProgramEnd run_program(const std::filesystem::path& program, const std::vector<std::string>& argv,
                       const ProgramStart& start = {});

// The host's description of a failed start's error number (the system's
// English words); nullopt when it has none.
std::optional<std::string> start_error_text(int error);

// The description of the signal that ended a program ("Killed"); nullopt
// when the host has none for it.
std::optional<std::string> signal_text(int signal);

// The last non-empty line of what a program wrote to its outcome channel,
// without its line end; built from the bytes as they are read, holding no
// more than a line can be.
class OutcomeLine {
 public:
  void add(std::string_view bytes);
  std::string line() const;

 private:
  std::string bytes_;
};

}  // namespace kesto
