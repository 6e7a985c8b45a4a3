#include "editor/kestoe.h"

#include <optional>
#include <string>

#include "editor/boxes.h"
#include "editor/colour_editing.h"
#include "editor/drawing.h"
#include "editor/editor_state.h"
#include "editor/navigation.h"
#include "editor/record_commands.h"
#include "editor/sounds.h"
#include "shared/files/file_ops.h"
#include "shared/load_config.h"
#include "shared/menu_pieces.h"
#include "shared/net_names.h"
#include "shared/program_info.h"
#include "shared/ui/config_failure.h"

namespace kesto::editor {
namespace {

constexpr std::string_view kLocalLabel = kLocalNetwork;
constexpr std::string_view kAbortLine = " >>>> PROGRAM ABORTED <<<<";
constexpr std::string_view kProgram = "kestoe";

// ---- Start-up ----

NetNames load_net_names(Console& c, DosPaths& paths) {
  // A missing or unreadable name file does not stop the program: the message stands for two
  // seconds, then blank names are used.
  auto path = paths.resolve("KESTO.NET");
  if (path && file_exists(*path)) {
    if (auto names = read_net_names_fixed(*path, kLocalLabel)) return std::move(*names);
  }
  c.bell();
  c.clear_screen();
  c.print("ERROR! KESTO.NET File Not Found ");
  c.wait_seconds(2);
  return blank_net_names(kLocalLabel);
}

void abort_run(Console& c) {
  c.set_color(kPlainColor);
  c.print_line(kAbortLine);
}

std::unique_ptr<RecordStore> open_conferences(Console& c, DosPaths& paths, const StoreOpener& open_store) {
  auto path = paths.resolve("KESTO.DAT");
  ErrorOr<std::unique_ptr<RecordStore>> store = path ? open_store(*path) : path.error();
  if (store) return std::move(*store);
  const Error& error = store.error();
  c.set_outcome(failure_note(kProgram, error.file.empty() ? error.about(FileOperation::kOpen, "KESTO.DAT") : error));
  // The error handler's bell and key, then the start-up's own report.
  c.bell();
  (void)c.wait_key();
  c.bell();
  if (c.col() != 1) c.print_line();
  c.print_line("Error Occured OPENing File: KESTO.DAT");
  abort_run(c);
  return nullptr;
}

// ---- The main key loop ----

// Whether a command is taken from an extended key only, or from a plain key
// of the same code too (capital G to Q act as the cursor keys).
enum class Taken { kAlways, kExtendedOnly };

// One table entry; code is compared with key_code, which folds scan codes and characters into the
// same byte.
struct Command {
  std::uint8_t code;
  Taken taken;
  void (*run)(Editor&);
};

void dead_key(Editor& e) { play(e.console, sounds::kDeadKey); }
void leave(Editor& e) { e.leaving = true; }

// Because scan codes and characters share one number space, kExtendedOnly keeps a typed character
// from setting off an Alt or function key command. With kAlways the overlap counts: a typed J is
// 74 and so acts as the keypad minus. The first matching entry wins.
constexpr Command kCommands[] = {
    {keys::kEnter, Taken::kAlways, edit_cell},
    {scan::kAltD, Taken::kExtendedOnly, edit_description},
    {scan::kAltJ, Taken::kExtendedOnly, jump},
    {scan::kAltP, Taken::kExtendedOnly, paint},
    {scan::kAltN, Taken::kExtendedOnly, assign_network},
    {scan::kAltT, Taken::kExtendedOnly, title_color_mode},
    {scan::kAltM, Taken::kExtendedOnly, menu_color_mode},
    {scan::kAltX, Taken::kExtendedOnly, leave},
    {scan::function_key(1), Taken::kExtendedOnly, [](Editor& e) { step_cell_color(e, StepDirection::kForeDown); }},
    {scan::function_key(2), Taken::kExtendedOnly, [](Editor& e) { step_cell_color(e, StepDirection::kForeUp); }},
    {scan::function_key(3), Taken::kExtendedOnly, [](Editor& e) { step_cell_color(e, StepDirection::kBackDown); }},
    {scan::function_key(4), Taken::kExtendedOnly, [](Editor& e) { step_cell_color(e, StepDirection::kBackUp); }},
    {scan::function_key(5), Taken::kExtendedOnly, switch_menu_box},
    {scan::function_key(6), Taken::kExtendedOnly, switch_title_box},
    {scan::function_key(7), Taken::kExtendedOnly, switch_data_box},
    {scan::function_key(8), Taken::kExtendedOnly, switch_zero_suppress},
    {scan::function_key(9), Taken::kExtendedOnly, switch_clear_screen},
    {scan::function_key(10), Taken::kExtendedOnly, box_choice},
    {scan::kHome, Taken::kAlways, first_page},
    {scan::kUp, Taken::kAlways, pointer_up},
    {scan::kPgUp, Taken::kAlways, previous_page},
    {74, Taken::kAlways, dead_key},  // keypad -
    {scan::kLeft, Taken::kAlways, pointer_left},
    {76, Taken::kAlways, dead_key},  // keypad 5
    {scan::kRight, Taken::kAlways, pointer_right},
    {78, Taken::kAlways, dead_key},  // keypad +
    {scan::kEnd, Taken::kAlways, last_page},
    {scan::kDown, Taken::kAlways, pointer_down},
    {scan::kPgDn, Taken::kAlways, next_page},
};

// Extended codes of the Alt letters; those without a command do nothing.
constexpr std::uint8_t kFirstAltCode = 14, kLastAltCode = 50;

void dispatch(Editor& e, Key key) {
  const std::uint8_t code = key_code(key);
  for (const Command& command : kCommands) {
    if (command.code == code && (command.taken == Taken::kAlways || key.is_extended())) {
      command.run(e);
      return;
    }
  }
  // For example, extended code 30 (Alt+A) has no entry and returns here in silence, while other
  // unmatched keys get the click.
  if (key.is_extended() && code >= kFirstAltCode && code <= kLastAltCode) return;
  play(e.console, sounds::kKeyClick);
}

void main_loop(Editor& e) {
  // Commands read keys too and may meet the end of the input, so the flag is tested after each of
  // them.
  while (!e.leaving && !e.input_ended) {
    auto key = e.next_key();
    if (!key) return;
    if (!key->is_extended()) play(e.console, sounds::kKeyClick);
    dispatch(e, *key);
  }
}

// ---- The end ----

// The settings written back whole in one step, through a link to KESTO.CFG
// and with what follows the record kept. When that fails the sysop
// may try again with Alt+X or leave without saving with Esc.
bool save_settings(Editor& e, DosPaths& paths) {
  Console& c = e.console;
  c.set_color(kPlainColor);
  c.clear_screen();
  while (true) {
    Status saved = save_config(paths, e.config);
    if (saved) {
      // A retry that worked leaves no word of the failure before it.
      c.fill(screen::kBottomRow, 1, kScreenCols, kPlainColor);
      return true;
    }
    c.bell();
    c.fill(screen::kBottomRow, 1, kScreenCols, kPlainColor);
    c.put(screen::kBottomRow, 1, {15, 4},
          "Error " + std::to_string(saved.error().number) +
              " WRITing KESTO.CFG!  Alt-X=Try Again  <Esc>=Exit Without Saving");
    while (true) {
      auto key = e.next_key();
      // The message stays on the last screen.
      if (!key || (!key->is_extended() && key->code == keys::kEsc)) return false;
      if (key->is_extended() && key->scan == scan::kAltX) break;
      play(c, sounds::kModeKey);
    }
  }
}

}  // namespace

int run_kestoe(Console& console, DosPaths& paths, const StoreOpener& open_store) {
  console.show_cursor(false);
  console.set_color(kPlainColor);
  console.clear_screen();
  auto loaded = LoadConfig(paths);
  if (!loaded) {
    report_config_failure(console, loaded.error(), false);
    console.set_outcome(failure_note(kProgram, loaded.error()));
    return 1;
  }
  NetNames names = load_net_names(console, paths);
  ColumnLayout layout = layout_columns(loaded->config.FieldSelection.str(), UnknownCode::kKeepWithoutWidth);
  auto store = open_conferences(console, paths, open_store);
  if (!store) return 1;

  Editor e{console, loaded->config, std::move(layout), std::move(names), std::move(store)};
  draw_menu_header(e);
  draw_title_box(e);
  draw_status_lines(e, Mode::kMain);
  draw_page(e, 0);
  main_loop(e);
  if (e.input_ended) {
    // The last screen stays as it was, the abort line on the unused row.
    console.put(screen::kBottomRow, 1, kPlainColor, kAbortLine);
    console.set_outcome(std::string(kProgram) + ": the input ended; the settings were not saved");
    return 1;
  }
  const bool saved = save_settings(e, paths);
  console.set_outcome(std::string(kProgram) + (saved ? ": settings saved in KESTO.CFG" : ": left without saving"));
  return saved ? 0 : 1;
}

}  // namespace kesto::editor
