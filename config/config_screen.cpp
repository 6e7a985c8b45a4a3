/*
 * Draws the whole settings screen in one pass: the fixed texts of kLabels, then the current value
 * of each entry in kSettingFields, then the network list. Every value except the column selection
 * becomes text in value_text, which chooses the format from the type of the record member. The
 * editing code uses the same function to show a changed field again, so both drawings agree.
 */
#include "config/config_screen.h"

#include <string_view>
#include <type_traits>

#include "config/field_selection.h"
#include "config/network_editor.h"
#include "shared/number_format.h"

namespace kesto {
namespace {

constexpr Color kLabelColor{11, 6};
constexpr Color kCaptionColor{6, 0};  // the names of the three box switches
constexpr Color kNoteColor{7, 0};
constexpr Color kValueColor{10, 0};

struct Label {
  int row;
  int col;
  Color color;
  std::string_view text;
};

constexpr Label kLabels[] = {
    {1, 32, {15, 1}, "Kesto CONFIGURATION"},
    {1, 68, {14, 0}, "KESTOC v2.0"},
    {3, 1, kNoteColor, "=>"},
    {2, 3, kLabelColor, "BBS-NAME/TITLE"},
    {5, 3, kLabelColor, "Complete PATH/NAME of your CNAMES File>"},
    {7, 3, kLabelColor, "Complete PATH/NAME of CNFN Output File>"},
    {9, 3, kLabelColor, "EDIT FIELD SELECTIONS(Y/N):"},
    {14, 1, kLabelColor, "BOXES:"},
    {14, 8, kCaptionColor, "Menu:"},
    {14, 15, kCaptionColor, "Titles:"},
    {14, 24, kCaptionColor, "Data:"},
    {14, 32, kLabelColor, "Zero-Suppress:"},
    {14, 49, kLabelColor, "Lines-per-Screen:"},
    {14, 69, kNoteColor, " (0=N/A)"},
    {16, 1, kLabelColor, "CNFN Totals:"},
    {16, 16, kLabelColor, "SORT-Order:"},
    {16, 28, kNoteColor, " 0,1)NAME,2)NET/NAME"},
    {16, 49, kLabelColor, "CLEAR SCREEN Mode Enabled:"},
    {18, 1, kLabelColor, "NETWORK NUMBER TO EDIT (0 to Quit) => "},
};

void draw_field(Console& console, const ConfigRecord& config, const SettingField& field) {
  // The stored column codes are not printed; the four-row preview stands in for them.
  if (field.kind == FieldKind::kColumns) {
    show_preview(console, config);
    return;
  }
  // The blanks go to the left of col, so the value itself still starts at col. With col 43 and one
  // blank, the text is put at column 42 and the path begins at 43.
  console.put(field.row, field.col - field.blanks_before, kValueColor,
              std::string(static_cast<std::size_t>(field.blanks_before), ' ') + value_text(config, field));
}

}  // namespace

std::string value_text(const ConfigRecord& config, const SettingField& field) {
  return std::visit(
      [&](auto member) -> std::string {
        const auto& value = config.*member;
        // A byte setting holds its letter as a character code, so it must not be formatted as a
        // number. A 16-bit setting gets one '#' for each column of its width: width 2 gives the
        // template "##".
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::uint8_t>)
          return std::string(1, static_cast<char>(value));
        else if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::int16_t>)
          return format_template(value, std::string(static_cast<std::size_t>(field.width), '#'));
        else
          return value.str();
      },
      field.member);
}

void draw_screen(Console& console, const ConfigRecord& config, const NetNames& names) {
  console.set_color(kNoteColor);
  console.clear_screen();
  for (const Label& label : kLabels) console.put(label.row, label.col, label.color, label.text);
  for (const SettingField& field : kSettingFields) draw_field(console, config, field);
  show_network_list(console, names);
}

}  // namespace kesto
