// kestoc's command line on the scripted console, its files in a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "config/command_line.h"
#include "config/network_editor.h"
#include "shared/console/scripted_console.h"
#include "tests/config/kestoc_run.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {

class CommandLineTest : public ::testing::Test {
 protected:
  std::optional<Command> run(std::string_view keys) {
    console.push_keys(keys);
    return command_line(console, files, ConfigRecord::defaults(), blank_net_names(kLocalLabel));
  }
  TempDir dir;
  DosPaths paths;
  SettingsFiles files{paths};
  ScriptedConsole console;
};

}  // namespace kesto::testing
