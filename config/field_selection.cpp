/*
 * Lets the user pick the menu columns by letter and shows the resulting title box while they type.
 * ask_field_selection repeats the question, and each Y starts select_fields, which collects the
 * letters and turns them into column codes through selection_from_letters. The codes go straight
 * into config.FieldSelection, and show_preview draws from there, so the record has to be rebuilt
 * before each preview. There is no working copy: when the input ends midway, the record keeps the
 * last selection built.
 */
#include "config/field_selection.h"

#include "config/config_screen.h"
#include "config/line_editor.h"
#include "shared/menu_columns.h"
#include "shared/menu_pieces.h"

namespace kesto {
namespace {

constexpr std::string_view kSelectionKeys = "UADSBIOMN0";
constexpr std::size_t kSelectionWidth = 27;
constexpr int kPreviewRow = 10;

void blank_preview_rows(Console& console, int fg) {
  for (int r = 0; r < 4; ++r) console.put(kPreviewRow + r, 1, {fg, 0}, std::string(kScreenCols, ' '));
}

// One run of selecting: typed keys until Enter, Esc or all ten keys.
// false: the input ended.
bool select_fields(Console& console, ConfigRecord& config) {
  blank_preview_rows(console, 7);
  console.put(9, 3, {5, 0}, "Enter (CAP) Letter-of-Field: ");
  console.put(9, 32, {3, 0}, "         (nUm nAme Desc Scr Blt dIr dOr Msg Net)");
  std::string letters;
  // Works out the codes from all letters typed so far, so Backspace only has to drop a letter and
  // rebuild.
  auto rebuild = [&] { config.FieldSelection.set(selection_from_letters(letters)); };
  while (true) {
    if (letters.size() == kSelectionKeys.size()) {
      rebuild();
      break;
    }
    console.show_cursor(false);
    auto key = console.wait_key();
    if (!key) return false;
    const std::uint8_t k = upper_key(*key);
    if (k == keys::kEsc) break;
    // With no letters left, Backspace falls through to the unknown-key test below and only sounds
    // the tone.
    if (k == keys::kBackspace && !letters.empty()) {
      letters.pop_back();
      rebuild();
      show_preview(console, config);
      continue;
    }
    const char letter = static_cast<char>(k);
    const bool known = k != 0 && kSelectionKeys.find(letter) != std::string_view::npos;
    if (!known && k != keys::kEnter) {
      console.tone(1566, 0.25);
      continue;
    }
    // A letter is taken once only, which is why a list as long as kSelectionKeys means that no key
    // is left to type.
    if (known && letters.find(letter) != std::string::npos) {
      console.tone(1200, 0.25);
      continue;
    }
    if (k == keys::kEnter) {
      if (!letters.empty()) rebuild();
      break;
    }
    letters.push_back(letter);
    rebuild();
    show_preview(console, config);
    console.put(9, 32, {15, 1}, letters + " ");
  }
  // The description column is compulsory.
  if (letters.find('D') == std::string::npos) {
    // Added at the end, after the typed letters: U, A and Enter give "UAD".
    letters.push_back('D');
    rebuild();
  }
  show_preview(console, config);
  return true;
}

}  // namespace

std::string selection_from_letters(std::string_view letters) {
  std::string codes;
  for (char key : letters)
    if (const MenuColumn* c = column_for_key(key)) codes += c->name;
  // resize pads a short result with blanks and cuts a long one, so the length is the same for any
  // input.
  codes.resize(kSelectionWidth, ' ');
  return codes;
}

std::array<std::string, 4> ColumnPreview(std::string_view field_selection) {
  std::array<std::string, 4> lines;
  // An empty view passes this test as well as an all-blank one, so layout_columns is called only
  // when there is some code to lay out.
  if (field_selection.find_first_not_of(' ') == std::string_view::npos) {
    lines.fill(std::string(kScreenCols, ' '));
    return lines;
  }
  // Drawn in one colour: the settings' colours do not show here.
  const auto box =
      title_box(ConfigRecord{}, layout_columns(field_selection, UnknownCode::kStop), TitleSet::kSettingsPreview, true);
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = line_text(box[i]);
  return lines;
}

void show_preview(Console& console, const ConfigRecord& config) {
  // Without this, a line shorter than the one it replaces would leave old characters behind it.
  blank_preview_rows(console, 3);
  const auto lines = ColumnPreview(config.FieldSelection.str());
  for (int r = 0; r < 4; ++r) console.put(kPreviewRow + r, 1, {3, 0}, lines[static_cast<std::size_t>(r)]);
}

bool ask_field_selection(Console& console, ConfigRecord& config) {
  while (true) {
    console.put(9, 1, {7, 0}, std::string(kScreenCols, ' '));
    console.put(9, 3, {11, 6}, "EDIT FIELD SELECTIONS(Y/N):");
    console.set_color(30, 0);
    console.print(" N");
    // Moves back onto the N just printed, so that the answer overwrites the default instead of
    // standing beside it.
    console.locate(9, console.col() - 1);
    console.show_cursor(true);
    auto answer = AskYesNo(console);
    if (!answer) return false;
    if (*answer == YesNo::kKeep) break;
    console.set_color(15, 0);
    console.print(*answer == YesNo::kYes ? "Y" : "N");
    if (*answer == YesNo::kNo) break;
    if (!select_fields(console, config)) return false;
  }
  console.put(9, 31, {14, 0}, "N");
  return true;
}

}  // namespace kesto
