/*
 * Lists the network names in a grid and renames them one at a time on the prompt row. Each round
 * reads a number, checks it, reads a name into the caller's NetNames and draws the list again.
 * Only that object changes here; no file is written.
 */
#include "config/network_editor.h"

#include <cstdio>
#include <string>

#include "config/config_screen.h"
#include "config/line_editor.h"
#include "shared/number_format.h"

namespace kesto {
namespace {

constexpr int kListRow = 19;
constexpr int kPerRow = 6;
constexpr int kPromptRow = 18;
constexpr int kNumberCol = 39;

void clear_prompt(Console& console) { console.put(kPromptRow, kNumberCol, {7, 0}, std::string(40, ' ')); }

// The network a typed number names; 0 ends the step. Esc and texts whose
// value is 0 ("00", ",") end it too: network 0 is the local label, which
// is neither listed nor stored.
int chosen_network(const LineInput& input) {
  if (input.outcome != LineInput::Outcome::kText) return 0;
  return static_cast<int>(numeric_value(input.text));
}

}  // namespace

void show_network_list(Console& console, const NetNames& names) {
  console.locate(kListRow, 1);
  console.show_cursor(false);
  for (int row = 0; row < kConfigNetworks / kPerRow; ++row) {
    for (int i = 0; i < kPerRow; ++i) {
      // Starts at 1 because entry 0 is the local label: row 1, place 2 is network 9.
      const int net = row * kPerRow + i + 1;
      // Room for two digits, the blank and the closing zero.
      char number[4];
      std::snprintf(number, sizeof number, "%02d ", net);
      console.set_color(6, 0);
      console.print(number);
      console.set_color(2, 0);
      console.print(names.entries[static_cast<std::size_t>(net)].str() + "  ");
    }
    console.locate(kListRow + row + 1, 1);
  }
}

bool edit_network_names(Console& console, NetNames& names) {
  while (true) {
    clear_prompt(console);
    console.put(kPromptRow, kNumberCol, {14, 0}, "0 ");
    auto number = LineEditor(console, kPromptRow, kNumberCol, FieldType::NUM, 2);
    if (!number) return false;
    const int net = chosen_network(*number);
    if (net == 0) return true;
    console.locate(kPromptRow, 49);
    console.show_cursor(false);
    console.set_color(27, 6);
    // Two digits reach 99, beyond the last entry offered here, so the number is refused before it
    // is used as an index.
    if (net > kConfigNetworks) {
      console.print("INVALID NETWORK NUMBER !");
      console.bell();
      console.wait_seconds(1);
      clear_prompt(console);
      continue;
    }
    console.print("ENTER NETWORK NAME => ");
    console.set_color(14, 0);
    auto name = LineEditor(console, kPromptRow, 71, FieldType::GEN, 8);
    if (!name) return false;
    // Esc or an empty entry keeps the old name and goes back to the number prompt.
    if (name->outcome == LineInput::Outcome::kText) {
      names.entries[static_cast<std::size_t>(net)].set(name->text);
      show_network_list(console, names);
    }
  }
}

}  // namespace kesto
