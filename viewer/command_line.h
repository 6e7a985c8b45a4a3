// kestov's command line: [--ansi OUT] [--html OUT] [--png OUT [--page N]]
// [--date MM-DD-YY] [--time HH:MM] FILE (--help and --version are answered
// before, as by every program).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kesto::viewer {

struct Options {
  std::filesystem::path file;
  std::optional<std::filesystem::path> ansi, html, png;
  std::optional<std::size_t> page;  // from 1, only with png
  std::optional<std::string> date, time;  // checked: MM-DD-YY and HH:MM
  bool exports() const { return ansi || html; }
};

// What was wrong with the command line, to print instead of running.
struct Reply {
  std::string text;
  int exit_status = 2;
};

std::variant<Options, Reply> parse_command_line(const std::vector<std::string>& args);

}  // namespace kesto::viewer
