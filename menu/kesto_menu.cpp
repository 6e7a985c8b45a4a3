#include "menu/kesto_menu.h"

#include <array>
#include <optional>
#include <string_view>

#include "menu/level_argument.h"
#include "shared/ui/line_input.h"
#include "shared/ui/message_line.h"
#include "shared/ui/single_key.h"
#include "shared/ui/sound.h"

namespace kesto::menu {
namespace {

constexpr int kTitleRow = 2;
constexpr int kKeyCol = 24;
constexpr int kDescriptionCol = 27;
constexpr int kPromptRow = 18;
constexpr int kTextCol = 7;
constexpr int kLevelRow = 20;
constexpr int kMessageRow = 22;

constexpr Color kTitleColor{14, 4};
constexpr Color kKeyColor{14, 0};
constexpr Color kDescriptionColor{15, 3};
constexpr Color kMessageColor{12, 0};

constexpr std::string_view kTitle = " Kesto CNFN MENU'ING SYSTEM ";
constexpr std::string_view kPrompt = "Enter the Letter Corresponding to the Function you wish to Perform:";
constexpr std::string_view kLevelQuestion = "Enter Security Level for CNFNxx, or <ENTER> for regular CNFN: ? ";

struct Entry {
  char key;
  int row;
  std::string_view description;
};

constexpr char kExitKey = 'X';
constexpr char kReportKey = 'R';
// The letter is more than a label: program_for builds the executable's name from it, so an entry
// added here needs a program whose name ends in that letter.
constexpr Entry kEntries[] = {
    {'C', 5, " Configure Installation "},       {'E', 7, " Edit CNFN Appearences  "},
    {'U', 9, " Update KESTO DATA File "},       {kReportKey, 11, " Create the CNFN Report "},
    {kExitKey, 13, " Exit to DOS            "},
};

constexpr int kSweepLowest = 350;
constexpr int kSweepHighest = 1255;
constexpr int kSweepStep = 55;
// The division rounds down: 905 / 55 gives 16, plus one makes 17 steps, from 350 to 1230. The
// upper bound itself is not reached, as the next step would be 1285.
constexpr auto kRisingSweep = [] {
  std::array<ToneStep, (kSweepHighest - kSweepLowest) / kSweepStep + 1> sweep{};
  for (std::size_t i = 0; i < sweep.size(); ++i)
    sweep[i] = {static_cast<double>(kSweepLowest + kSweepStep * static_cast<int>(i)), 0.15};
  return sweep;
}();

// The input ended before the sysop left the menu.
int input_ended(Console& console) {
  console.set_outcome("kesto: the input ended");
  return 1;
}

void draw_menu(Console& console) {
  console.set_color(kPlainColor);
  console.clear_screen();
  console.show_cursor(false);
  console.put(kTitleRow, kKeyCol, kTitleColor, kTitle);
  for (const Entry& entry : kEntries) {
    // The braces make a string of two characters, such as "C)". Parentheses would select the count
    // constructor and give 67 closing brackets for 'C'.
    console.put(entry.row, kKeyCol, kKeyColor, std::string{entry.key, ')'});
    console.put(entry.row, kDescriptionCol, kDescriptionColor, entry.description);
  }
  console.put(kPromptRow, kTextCol, kPlainColor, kPrompt);
}

// The program a key starts, by its executable's name; nullopt for X and keys
// that are not on the menu.
std::optional<std::string> program_for(std::uint8_t key) {
  // U becomes "kestou". X is in the table only to be drawn and must not become a program name.
  for (const Entry& entry : kEntries)
    if (entry.key == key && key != kExitKey) return "kesto" + std::string(1, static_cast<char>(key - 'A' + 'a'));
  return std::nullopt;
}

// The report's argument vector, with the level the sysop gives when it is
// above 0. nullopt: the input ended.
std::optional<std::vector<std::string>> report_command(Console& console, std::string program) {
  console.locate(kLevelRow, kTextCol);
  console.set_color(kPlainColor);
  auto level = input_number(console, kLevelQuestion);
  if (!level) return std::nullopt;
  std::vector<std::string> argv{std::move(program)};
  if (auto text = level_argument(*level)) argv.push_back(*text);
  return argv;
}

// Runs the program with the terminal handed over; what the sysop is told
// about it, if anything.
std::optional<std::string> run_program(Console& console, ProgramStarter& starter,
                                       const std::vector<std::string>& argv) {
  console.suspend();
  const ProgramOutcome outcome = starter.run(argv);
  console.resume();
  return outcome_message(argv.front(), outcome);
}

// The message on its row, cut to what rows up to the last but one hold so
// that it never scrolls the menu.
void show_outcome(Console& console, const std::string& message) {
  constexpr std::size_t kRoom = (kScreenRows - 1 - kMessageRow) * kScreenCols + (kScreenCols - kTextCol + 1);
  show_message(console, kMessageRow, kTextCol, kMessageColor, std::string_view(message).substr(0, kRoom));
}

void clear_outcome(Console& console) {
  for (int row = kMessageRow; row < kScreenRows; ++row) console.fill(row, 1, kScreenCols, kPlainColor);
}

}  // namespace

int run_menu(Console& console, ProgramStarter& starter, const std::vector<std::string>& args) {
  if (!args.empty()) return 0;
  // What the last program did stays on the menu until the next key, which
  // also acts.
  std::optional<std::string> message;
  while (true) {
    draw_menu(console);
    if (message) show_outcome(console, *message);
    auto key = console.wait_key();
    if (!key) return input_ended(console);
    if (message) clear_outcome(console);
    const std::uint8_t choice = upper_key(*key);
    if (choice == kExitKey) return 0;
    auto program = program_for(choice);
    if (!program) {
      play(console, kRisingSweep);
      return 0;
    }
    const auto argv = choice == kReportKey ? report_command(console, *program) : std::vector<std::string>{*program};
    if (!argv) return input_ended(console);
    message = run_program(console, starter, *argv);
  }
}

}  // namespace kesto::menu
