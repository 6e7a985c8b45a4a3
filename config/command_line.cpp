/*
 * Draws the closing prompt, then loops on keys until one of them decides the outcome. S writes
 * both settings files through save(); a failure there leaves a message on the screen and returns
 * false, which keeps the loop running. C and Q return without writing anything, and other keys
 * only sound the rising tones.
 */
#include "config/command_line.h"

#include <string>
#include <string_view>

#include "config/config_screen.h"
#include "config/line_editor.h"
#include "shared/text.h"

namespace kesto {
namespace {

void rising_sweep(Console& console) {
  // Fourteen tones: 1000, 1076 and so on up to 1988, as the next step would pass 2000.
  for (int hertz = 1000; hertz <= 2000; hertz += 76) console.tone(hertz, 0.25);
}

bool report_failed_save(Console& console, std::string_view file, const Error& error) {
  console.bell();
  console.put(25, 21, {12, 0},
              "ERROR! Could Not SAVE " + std::string(file) + " (Error " + std::to_string(error.number) + ")");
  return false;
}

bool save(Console& console, const SettingsFiles& files, const ConfigRecord& config, const NetNames& names) {
  // The order matters on failure: KESTO.NET is not tried after a failed KESTO.CFG, but a failed
  // KESTO.NET leaves the new KESTO.CFG written.
  if (auto s = files.write_config(config); !s) return report_failed_save(console, "KESTO.CFG", s.error());
  if (auto s = files.write_net_names(names, trim_right(config.CnamesPath.str())); !s)
    return report_failed_save(console, "KESTO.NET", s.error());
  return true;
}

}  // namespace

std::optional<Command> command_line(Console& console, const SettingsFiles& files, const ConfigRecord& config,
                                    const NetNames& names) {
  console.put(24, 21, {11, 6}, " S)ave  C)hange or  Q)uit {NO SAVE} ");
  console.show_cursor(false);
  // The highlighted letters overprint the prompt, so their columns follow from its text: it starts
  // at column 21 with a blank, which puts S at 22.
  console.put(24, 22, {31, 1}, "S");
  console.put(24, 29, {31, 1}, "C");
  console.put(24, 41, {31, 1}, "Q");
  while (true) {
    auto key = console.wait_key();
    if (!key) return std::nullopt;
    switch (upper_key(*key)) {
      case 'S':
        if (save(console, files, config, names)) return Command::kSaved;
        break;  // the sysop may try S again, or Q
      case 'C': return Command::kChange;
      case 'Q': return Command::kQuit;
      default: rising_sweep(console);
    }
  }
}

}  // namespace kesto
