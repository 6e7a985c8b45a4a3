// kestov's command line: [--ansi OUT] [--html OUT] [--date MM-DD-YY]
// [--time HH:MM] FILE, or --help, or --version.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kesto::viewer {

struct Options {
  std::filesystem::path file;
  std::optional<std::filesystem::path> ansi, html;
  std::optional<std::string> date, time;  // checked: MM-DD-YY and HH:MM
  bool exports() const { return ansi || html; }
};

// What to print instead of running: the help or version text (exit 0), or
// what was wrong with the command line (exit 2).
struct Reply {
  std::string text;
  int exit_status = 0;
};

std::variant<Options, Reply> parse_command_line(const std::vector<std::string>& args);

}  // namespace kesto::viewer
