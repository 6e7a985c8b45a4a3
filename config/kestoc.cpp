#include "config/kestoc.h"

#include <optional>
#include <string_view>
#include <variant>

#include "config/command_line.h"
#include "config/config_screen.h"
#include "config/field_selection.h"
#include "config/line_editor.h"
#include "config/network_editor.h"
#include "config/settings_files.h"
#include "shared/config_record.h"
#include "shared/files/display_file_check.h"
#include "shared/files/suite_inputs.h"
#include "shared/net_names.h"
#include "shared/number_format.h"
#include "shared/text.h"
#include "shared/ui/message_line.h"

namespace kesto {
namespace {

struct Kestoc {
  Console& console;
  DosPaths& paths;
  SettingsFiles files;
  ConfigRecord config = ConfigRecord::defaults();
  NetNames names = blank_net_names(kLocalLabel);
};

void create_defaults(Kestoc& k);
// S or Q; nullopt when the input ended first.
[[nodiscard]] std::optional<Command> main_loop(Kestoc& k);
void load_net_names(Kestoc& k);
[[nodiscard]] bool walk(Kestoc& k);
void finish(Console& console);

}  // namespace

int run_kestoc(Console& console, DosPaths& paths, const std::vector<std::string>& /*args*/) {
  Kestoc k{console, paths, SettingsFiles(paths)};
  if (!k.files.config_present()) create_defaults(k);
  const std::optional<Command> ended = main_loop(k);
  finish(console);
  console.set_outcome(!ended                      ? "kestoc: the input ended; nothing more was saved"
                      : *ended == Command::kSaved ? "kestoc: settings saved in KESTO.CFG and KESTO.NET"
                                                  : "kestoc: quit without saving");
  return ended ? 0 : 1;
}

namespace {

void create_defaults(Kestoc& k) {
  Console& c = k.console;
  c.set_color(7, 0);
  c.clear_screen();
  c.put(12, 15, {14, 0}, "KESTO Configuration Does Not Exist...CREATING...");
  c.bell();
  c.wait_seconds(1);
  c.set_color(7, 0);
  c.clear_screen();
  // A file that cannot be written is reported when the sysop saves.
  (void)k.files.write_config(ConfigRecord::defaults());
}

std::optional<Command> main_loop(Kestoc& k) {
  // A file that holds no whole record shows the defaults, never its bytes.
  k.config = k.files.read_config().value_or(ConfigRecord::defaults());
  load_net_names(k);
  while (true) {
    if (!walk(k)) return std::nullopt;
    auto command = command_line(k.console, k.files, k.config, k.names);
    if (!command || *command != Command::kChange) return command;
  }
}

void load_net_names(Kestoc& k) {
  Console& c = k.console;
  if (!k.files.net_names_present()) {
    c.bell();
    c.set_color(7, 0);
    c.clear_screen();
    c.put(12, 20, {14, 0}, "KESTO.NET File Not Found! CREATING IT...");
    // Long enough to be read before the screen is drawn over it.
    c.wait_seconds(1);
    // A failed write shows as the error below.
    (void)k.files.write_net_names(blank_net_names(kLocalLabel), trim_right(k.config.CnamesPath.str()));
  }
  auto names = k.files.read_net_names();
  if (names) {
    k.names = std::move(*names);
    return;
  }
  c.bell();
  c.set_color(7, 0);
  c.clear_screen();
  c.put(1, 1, {14, 0}, "ERROR! KESTO.NET File Not Found ");
  c.wait_seconds(2);
  k.names = blank_net_names(kLocalLabel);
}

// ---- The walk: every field once, top to bottom ----

bool edit_field(Kestoc& k, const SettingField& field);

bool walk(Kestoc& k) {
  draw_screen(k.console, k.config, k.names);
  for (const SettingField& field : kSettingFields)
    if (!edit_field(k, field)) return false;
  return edit_network_names(k.console, k.names);
}

constexpr int kEditFg = 14;  // fields being edited, and edited values: yellow on black

// The field's value again, in the colour of an edited one.
void show_edited(Kestoc& k, const SettingField& field) {
  k.console.put(field.row, field.col, {kEditFg, 0}, value_text(k.config, field));
}

// Stores `text` in the field's text setting.
void set_text(ConfigRecord& config, const SettingField& field, std::string_view text) {
  std::visit(
      [&](auto member) {
        if constexpr (requires { (config.*member).set(text); }) (config.*member).set(text);
      },
      field.member);
}

std::int16_t& number_of(ConfigRecord& config, const SettingField& field) {
  return config.*std::get<std::int16_t ConfigRecord::*>(field.member);
}

std::optional<LineInput> read_field(Console& c, const SettingField& field, FieldType type) {
  c.set_color(kEditFg, 0);
  return LineEditor(c, field.row, field.col, type, static_cast<std::size_t>(field.width));
}

bool edit_title(Kestoc& k, const SettingField& field) {
  auto input = read_field(k.console, field, FieldType::GEN);
  if (!input) return false;
  if (input->outcome == LineInput::Outcome::kText) {
    const std::size_t lead = (static_cast<std::size_t>(field.width) - input->text.size()) / 2;
    set_text(k.config, field, std::string(lead, ' ') + input->text);
  }
  show_edited(k, field);
  return true;
}

// Notices about a path field, on the bottom row.
constexpr int kNoticeRow = 25;
constexpr Color kNoticeColor{12, 0};

// A typed path as long as its field may have been cut short.
void warn_if_path_fills_field(Console& c, const LineInput& input, const SettingField& field) {
  if (input.outcome != LineInput::Outcome::kText || input.text.size() < static_cast<std::size_t>(field.width)) return;
  c.bell();
  c.put(kNoticeRow, 1, kNoticeColor, "The path fills its field and may be cut: map a long host path to a drive letter");
}

// One entry of a path field, with the warning for a full field.
std::optional<LineInput> read_path(Console& c, const SettingField& field) {
  auto input = read_field(c, field, FieldType::GEN);
  if (input) warn_if_path_fills_field(c, *input, field);
  return input;
}

// A line for the bottom row: a longer one keeps its end, where the cause is.
std::string fitted(std::string text) {
  constexpr std::size_t kWidth = kScreenCols - 1;  // the last column would scroll the screen
  if (text.size() > kWidth) text = "..." + text.substr(text.size() - (kWidth - 3));
  return text;
}

bool edit_input_file(Kestoc& k, const SettingField& field) {
  Console& c = k.console;
  const std::string_view not_found = "File not Found!      ";
  while (true) {
    auto input = read_path(c, field);
    if (!input) return false;
    if (input->outcome == LineInput::Outcome::kNothingEntered) break;
    // Esc counts as a name that is not found.
    std::optional<Error> missing;
    if (input->outcome == LineInput::Outcome::kText) {
      missing = no_file_at(k.paths, input->text);
      if (!missing) {
        set_text(k.config, field, input->text);
        break;
      }
    }
    c.bell();
    c.put(field.row + 1, field.col, {31, 0}, not_found);
    if (missing) show_message(c, kNoticeRow, 1, kNoticeColor, fitted(describe(*missing)));
    c.wait_seconds(2);
    c.put(field.row + 1, field.col, {7, 0}, std::string(not_found.size(), ' '));
    c.fill(kNoticeRow, 1, kScreenCols, kPlainColor);
  }
  show_edited(k, field);
  return true;
}

// Why a display file at `dos_path` may not be written there: it would
// overwrite one of the suite's inputs or a file that is no display file.
std::optional<std::string> refusal_of(Kestoc& k, std::string_view dos_path) {
  auto host = k.paths.resolve(dos_path);
  if (!host) return std::nullopt;  // a drive not mapped here may be the BBS's own
  const SuiteInputs inputs(k.paths, trim_right(k.config.CnamesPath.str()));
  if (auto input = inputs.written_over(*host))
    return "The CNFN file would overwrite " + input->name + "! Give the menu a file of its own.";
  if (auto foreign = foreign_to_display(*host)) return "The CNFN file would overwrite " + foreign->description + "!";
  return std::nullopt;
}

bool edit_output_file(Kestoc& k, const SettingField& field) {
  Console& c = k.console;
  while (true) {
    auto input = read_path(c, field);
    if (!input) return false;
    if (input->outcome != LineInput::Outcome::kText) break;
    std::optional<std::string> refusal = refusal_of(k, input->text);
    if (!refusal) {
      set_text(k.config, field, input->text);
      break;
    }
    c.bell();
    show_message(c, kNoticeRow, 1, kNoticeColor, fitted(*refusal));
    c.wait_seconds(2);
    c.fill(kNoticeRow, 1, kScreenCols, kPlainColor);
    show_edited(k, field);
  }
  show_edited(k, field);
  return true;
}

bool edit_flag(Kestoc& k, const SettingField& field) {
  Console& c = k.console;
  c.set_color(kEditFg, 0);
  c.locate(field.row, field.col);
  c.show_cursor(true);
  auto answer = AskYesNo(c);
  if (!answer) return false;
  if (*answer != YesNo::kKeep)
    k.config.*std::get<std::uint8_t ConfigRecord::*>(field.member) = *answer == YesNo::kYes ? 'Y' : 'N';
  show_edited(k, field);
  return true;
}

bool starts_with_digit(std::string_view text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

bool edit_count(Kestoc& k, const SettingField& field) {
  auto input = read_field(k.console, field, FieldType::NUM);
  if (!input) return false;
  if (input->outcome == LineInput::Outcome::kText && starts_with_digit(input->text))
    number_of(k.config, field) = static_cast<std::int16_t>(numeric_value(input->text));
  show_edited(k, field);
  return true;
}

bool edit_sort_order(Kestoc& k, const SettingField& field) {
  auto input = read_field(k.console, field, FieldType::NUM);
  if (!input) return false;
  const std::string_view text = input->text;
  if (input->outcome == LineInput::Outcome::kText && (text == "0" || text == "1" || text == "2"))
    number_of(k.config, field) = static_cast<std::int16_t>(text[0] - '0');
  show_edited(k, field);
  return true;
}

bool edit_field(Kestoc& k, const SettingField& field) {
  switch (field.kind) {
    case FieldKind::kTitle: return edit_title(k, field);
    case FieldKind::kInputFile: return edit_input_file(k, field);
    case FieldKind::kOutputFile: return edit_output_file(k, field);
    case FieldKind::kColumns: return ask_field_selection(k.console, k.config);
    case FieldKind::kFlag: return edit_flag(k, field);
    case FieldKind::kCount: return edit_count(k, field);
    case FieldKind::kSortOrder: return edit_sort_order(k, field);
  }
  return false;
}

void finish(Console& console) {
  console.set_color(7, 0);
  console.clear_screen();
  console.put(12, 25, {13, 0}, " GoodBye! From Kesto Config...");
  console.set_color(7, 0);
  console.locate(23, 1);
  console.print_line(" ");
}

}  // namespace
}  // namespace kesto
