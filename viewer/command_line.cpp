/*
 * Turns kestov's arguments into Options, or into a Reply with the reason and the usage text. One
 * pass takes each option's value and checks it on the spot; rules that involve several options
 * wait until the pass is over. The first mistake found ends the parsing. When an option is
 * repeated, the last value stands.
 */
#include "viewer/command_line.h"

#include <cctype>

#include "shared/program_info.h"
#include "viewer/png_export.h"

namespace kesto::viewer {
namespace {

constexpr std::string_view kUsage =
    "usage: kestov [--ansi OUT] [--html OUT] [--png OUT [--page N]] [--date MM-DD-YY] [--time HH:MM] FILE\n";

// A screen number: 1 to 999,999,999, digits only.
std::optional<std::size_t> page_number(std::string_view text) {
  // Nine digits at most keep the value within 32 bits, so the loop needs no overflow check. The
  // test for a leading zero refuses 0 itself and also 007.
  if (text.empty() || text.size() > 9 || text[0] == '0') return std::nullopt;
  std::size_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

// Two digits at `at` holding a number from `low` to `high`.
bool two_digits(std::string_view text, std::size_t at, int low, int high) {
  // Reads text[at] and text[at + 1] without a length check: the callers test the size first, and
  // && keeps that order.
  if (!std::isdigit(static_cast<unsigned char>(text[at])) || !std::isdigit(static_cast<unsigned char>(text[at + 1])))
    return false;
  int value = (text[at] - '0') * 10 + (text[at + 1] - '0');
  return value >= low && value <= high;
}

bool is_date(std::string_view text) {
  return text.size() == 8 && text[2] == '-' && text[5] == '-' && two_digits(text, 0, 1, 12) &&
         two_digits(text, 3, 1, 31) && two_digits(text, 6, 0, 99);
}

bool is_time(std::string_view text) {
  return text.size() == 5 && text[2] == ':' && two_digits(text, 0, 0, 23) && two_digits(text, 3, 0, 59);
}

Reply wrong(const std::string& why) { return Reply{"KESTOV: " + why + "\n" + std::string(kUsage), kWrongCommandLine}; }

}  // namespace

std::variant<Options, Reply> parse_command_line(const std::vector<std::string>& args) {
  Options options;
  std::optional<std::filesystem::path> file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takes_value =
        arg == "--ansi" || arg == "--html" || arg == "--png" || arg == "--page" || arg == "--date" || arg == "--time";
    if (takes_value) {
      if (i + 1 == args.size()) return wrong(arg + " needs a value");
      // Taken as the value whatever it looks like: "--ansi --html" names an output file called
      // --html.
      const std::string& value = args[++i];
      if (arg == "--ansi") options.ansi = value;
      if (arg == "--html") options.html = value;
      if (arg == "--png") {
        if (!kPngBuilt) return wrong("--png: this kestov was built without libansilove, which draws the pictures");
        options.png = value;
      }
      if (arg == "--page") {
        options.page = page_number(value);
        if (!options.page) return wrong("--page wants a screen number from 1, not \"" + value + "\"");
      }
      if (arg == "--date") {
        if (!is_date(value)) return wrong("--date wants MM-DD-YY, not \"" + value + "\"");
        options.date = value;
      }
      if (arg == "--time") {
        if (!is_time(value)) return wrong("--time wants HH:MM (24 hours), not \"" + value + "\"");
        options.time = value;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short for this branch and counts as the display file.
      return wrong("unknown option " + arg);
    } else if (file) {
      return wrong("one display file only");
    } else {
      file = arg;
    }
  }
  // Checked after the loop, so --page may stand before --png.
  if (options.page && !options.png) return wrong("--page goes with --png");
  if (!file) return wrong("no display file given");
  options.file = *file;
  return options;
}

}  // namespace kesto::viewer
