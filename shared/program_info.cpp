/*
 * Answers --help and --version, refuses options a program does not take, and words the notes that
 * close a run. The command line is searched for unknown options first; after that a lone argument
 * is matched against the two requests, and anything else goes back as nullopt for the program to
 * run. The usage text is built from the program's ProgramInfo plus shared variables and a default
 * status, and the same text serves both help and refusal, on different streams.
 */
#include "shared/program_info.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kesto_version.h"
#include "shared/number_format.h"

namespace kesto {
namespace {

constexpr ProgramInfo::Item kDriveVariable = {"KESTO_DRIVE_C",
                                              "host folder of drive C: (one variable for each letter)"};

constexpr ProgramInfo::Item kSoundVariable = {"KESTO_SOUND", "\"off\": no tones and no bell"};

constexpr ProgramInfo::Item kUnknownOptionStatus = {"2", "an option it does not take; nothing was opened"};

// The items under a heading, their meanings lined up.
void list(std::ostream& out, std::string_view heading, std::span<const ProgramInfo::Item> items) {
  if (items.empty()) return;
  std::size_t width = 0;
  for (const ProgramInfo::Item& item : items) width = std::max(width, item.name.size());
  out << '\n' << heading << ":\n";
  // Two blanks before the name and two after it, so a meaning's second line starts under its
  // first.
  const std::string indent(width + 4, ' ');
  for (const ProgramInfo::Item& item : items) {
    std::string name(item.name);
    name.resize(width, ' ');
    out << "  " << name << "  ";
    for (char c : item.meaning) out << c << (c == '\n' ? indent : "");
    out << '\n';
  }
}

void write_usage(const ProgramInfo& info, std::ostream& out) {
  out << "Usage: " << info.name << (info.command_line.empty() ? "" : " ") << info.command_line << '\n'
      << info.purpose << '\n';
  list(out, "Arguments", info.arguments);
  std::vector<ProgramInfo::Item> environment;
  if (info.maps_dos_paths) environment.push_back(kDriveVariable);
  environment.insert(environment.end(), info.environment.begin(), info.environment.end());
  const std::span<const ProgramInfo::Item> terminal = terminal_variables();
  environment.insert(environment.end(), terminal.begin(), terminal.end());
  environment.push_back(kSoundVariable);
  list(out, "Environment", environment);
  std::vector<ProgramInfo::Item> statuses(info.exit_statuses.begin(), info.exit_statuses.end());
  // A program that describes status 2 itself keeps its own wording; otherwise the shared one is
  // added.
  if (std::none_of(statuses.begin(), statuses.end(), [](const ProgramInfo::Item& item) { return item.name == "2"; }))
    statuses.push_back(kUnknownOptionStatus);
  list(out, "Exit status", statuses);
  out << '\n'
      << info.name << " --help shows this text, " << info.name << " --version the version.\n"
      << "See " << info.name << "(1) and kesto(7).\n";
}

// The first argument on the command line that is an option this program
// does not take; the value after an option of its own is passed over.
std::optional<std::string_view> unknown_option(const ProgramInfo& info, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h") return argument;
    if (!argument.starts_with("--")) continue;
    // Both requests count when they stand alone: with a second argument, --help is refused like an
    // unknown option unless the program lists it.
    if (argc == 2 && (argument == "--help" || argument == "--version")) continue;
    // "--ansi OUT": the option "--ansi", which takes a value.
    const auto own = std::find_if(info.arguments.begin(), info.arguments.end(), [&](const ProgramInfo::Item& item) {
      return item.name.substr(0, item.name.find(' ')) == argument;
    });
    if (own == info.arguments.end()) return argument;
    // A blank in the item's name marks an option with a value, so the next argument is skipped
    // even if it begins with "--". When the value is missing, the loop just ends and the program
    // has to deal with it.
    if (own->name.find(' ') != std::string_view::npos) ++i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> answer_info_request(const ProgramInfo& info, int argc, const char* const* argv,
                                       std::ostream& out, std::ostream& err) {
  if (const auto option = unknown_option(info, argc, argv)) {
    err << info.name << ": unknown option " << *option << "\n";
    write_usage(info, err);
    err.flush();
    return kWrongCommandLine;
  }
  if (argc != 2) return std::nullopt;
  const std::string_view argument = argv[1];
  if (argument == "--version")
    out << info.name << ' ' << KESTO_VERSION << '\n';
  else if (argument == "--help")
    write_usage(info, out);
  else
    return std::nullopt;
  out.flush();
  return 0;
}

std::string counted(std::int64_t n, std::string_view unit) {
  // The template pads on the left, so 3030 comes back with blanks before "3,030"; they are cut off
  // before the unit is added.
  const std::string grouped = format_template(static_cast<double>(n), "###,###,###,###");
  return grouped.substr(grouped.find_first_not_of(' ')) + " " + std::string(unit) + (n == 1 ? "" : "s");
}

std::string written_note(std::string_view program, std::string_view dos_name, std::int64_t conferences,
                         const std::filesystem::path& file) {
  std::string note =
      std::string(program) + ": " + std::string(dos_name) + " written (" + counted(conferences, "conference");
  // A size that cannot be read leaves the byte count out of the note instead of failing the run.
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(file, error);
  if (!error) note += ", " + counted(static_cast<std::int64_t>(bytes), "byte");
  return note + ")";
}

std::string failure_note(std::string_view program, const Error& error) {
  return std::string(program) + ": " + describe(error);
}

}  // namespace kesto
