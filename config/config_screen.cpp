/*
 * Paints the whole configuration screen from the settings and net names it is given, changing
 * neither. Fixed rows and columns place each caption and its value, while the field preview and
 * the network list are drawn by helpers declared elsewhere. The small text functions turn stored
 * settings into what the screen shows.
 */
#include "config/config_screen.h"

#include "config/field_selection.h"
#include "config/network_editor.h"
#include "shared/number_format.h"

namespace kesto {
namespace {

constexpr int kValueFg = 10;  // values in light green on black

// The three helpers differ only in colour: captions are 11 on 6, values kValueFg on black, and
// notes take their own foreground on black.
void label(Console& console, int row, int col, std::string_view text) { console.put(row, col, {11, 6}, text); }
void value(Console& console, int row, int col, std::string_view text) { console.put(row, col, {kValueFg, 0}, text); }
void note(Console& console, int row, int col, int fg, std::string_view text) { console.put(row, col, {fg, 0}, text); }

}  // namespace

// The flag is stored as a character code, so the byte is shown as it is: 89 appears as Y, not as a
// number.
std::string flag_text(std::uint8_t flag) { return std::string(1, static_cast<char>(flag)); }

// The two-place template matches the layout: the value starts at column 67 and the note after it
// at 69.
std::string lines_per_screen_text(const ConfigRecord& config) { return format_template(config.LinesPerScreen, "##"); }

// One place only, since the note on the same row starts in the very next column, 28.
std::string sort_order_text(const ConfigRecord& config) { return format_template(config.SortOrder, "#"); }

void draw_screen(Console& console, const ConfigRecord& config, const NetNames& names) {
  console.set_color(7, 0);
  console.clear_screen();
  console.put(1, 32, {15, 1}, "Kesto CONFIGURATION");
  note(console, 1, 68, 14, "KESTOC v2.0");
  note(console, 3, 1, 7, "=>");
  label(console, 2, 3, "BBS-NAME/TITLE");
  value(console, 3, 3, config.BbsTitle.str());
  label(console, 5, 3, "Complete PATH/NAME of your CNAMES File>");
  // The caption is 39 characters from column 3 and so ends at 41; the leading blank at 42 keeps
  // the path apart from it.
  value(console, 5, 42, " " + config.CnamesPath.str());
  label(console, 7, 3, "Complete PATH/NAME of CNFN Output File>");
  value(console, 7, 42, " " + config.CnfnPath.str());
  label(console, 9, 3, "EDIT FIELD SELECTIONS(Y/N):");
  show_preview(console, config);

  label(console, 14, 1, "BOXES:");
  note(console, 14, 8, 6, "Menu:");
  value(console, 14, 13, flag_text(config.MenuBox));
  note(console, 14, 15, 6, "Titles:");
  value(console, 14, 22, flag_text(config.TitleBox));
  note(console, 14, 24, 6, "Data:");
  value(console, 14, 29, flag_text(config.DataBox));
  label(console, 14, 32, "Zero-Suppress:");
  value(console, 14, 47, flag_text(config.ZeroSuppress));
  label(console, 14, 49, "Lines-per-Screen:");
  value(console, 14, 67, lines_per_screen_text(config));
  note(console, 14, 69, 7, " (0=N/A)");

  label(console, 16, 1, "CNFN Totals:");
  value(console, 16, 14, flag_text(config.CnfnTotals));
  label(console, 16, 16, "SORT-Order:");
  value(console, 16, 27, sort_order_text(config));
  note(console, 16, 28, 7, " 0,1)NAME,2)NET/NAME");
  label(console, 16, 49, "CLEAR SCREEN Mode Enabled:");
  // The caption fills columns 49 to 74, so the blank lands on 75 and the flag itself on 76.
  value(console, 16, 75, " " + flag_text(config.ClearScreen));

  label(console, 18, 1, "NETWORK NUMBER TO EDIT (0 to Quit) => ");
  show_network_list(console, names);
}

}  // namespace kesto
