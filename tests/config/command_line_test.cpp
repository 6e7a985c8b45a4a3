// The closing command line: S saves both files, C walks again, Q quits; a
// save that fails says so and leaves the line open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/command_line.h"
#include "config/network_editor.h"
#include "shared/console/scripted_console.h"
#include "tests/config/command_line_fixture.h"
#include "tests/config/kestoc_run.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {
namespace {

TEST_F(CommandLineTest, ShowsItsThreeChoices) {
  EXPECT_EQ(run("Q"), Command::kQuit);
  EXPECT_EQ(console.text_at(24, 21, 36), " S)ave  C)hange or  Q)uit {NO SAVE} ");
  EXPECT_EQ(console.cell(24, 21).fg, 11);
  EXPECT_EQ(console.cell(24, 21).bg, 6);
  // The text starts with a blank at column 21, which puts S at 22, C at 29 and Q at 41.
  for (int col : {22, 29, 41}) {
    EXPECT_EQ(console.cell(24, col).fg, 31);
    EXPECT_EQ(console.cell(24, col).bg, 1);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(CommandLineTest, OtherKeysPlayTheRisingSweep) {
  // The x is refused and sounds the sweep; the lower-case c is then accepted and ends the run.
  EXPECT_EQ(run("xc"), Command::kChange);
  std::vector<ToneEvent> sweep;
  // Steps of 76 from 1000 end at 1988, as 2064 would pass the limit: 14 tones.
  for (int hertz = 1000; hertz <= 2000; hertz += 76) sweep.push_back({double(hertz), 0.25});
  EXPECT_EQ(console.tones(), sweep);
}

TEST_F(CommandLineTest, SaveWritesBothFiles) {
  EXPECT_EQ(run("s"), Command::kSaved);
  EXPECT_EQ(dir.read("KESTO.CFG"), default_config_bytes());
  EXPECT_EQ(dir.read("KESTO.NET"), blank_net_bytes());
}

TEST_F(CommandLineTest, AFailedSaveIsReportedAndCanBeTriedAgain) {
  // A directory holding the file's name makes the save fail.
  std::filesystem::create_directory(dir.path() / "KESTO.CFG");
  EXPECT_EQ(run("S"), std::nullopt);  // the input ends at the open line
  EXPECT_EQ(console.text_at(25, 21, 31), "ERROR! Could Not SAVE KESTO.CFG");
  EXPECT_EQ(console.bell_count(), 1);
  // The failure on KESTO.CFG must keep KESTO.NET from being written at all.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KESTO.NET"));

  // With the directory gone, the same console and files can save on a second run.
  std::filesystem::remove(dir.path() / "KESTO.CFG");
  EXPECT_EQ(run("S"), Command::kSaved);
  EXPECT_EQ(dir.read("KESTO.CFG"), default_config_bytes());
}

TEST_F(CommandLineTest, AFailedNetworkFileIsNamed) {
  std::filesystem::create_directory(dir.path() / "KESTO.NET");
  // S fails and Q is still taken, which proves the line stayed open; KESTO.CFG, already written by
  // then, keeps its new contents.
  EXPECT_EQ(run("SQ"), Command::kQuit);
  EXPECT_EQ(console.text_at(25, 21, 31), "ERROR! Could Not SAVE KESTO.NET");
  EXPECT_EQ(dir.read("KESTO.CFG"), default_config_bytes());
}

}  // namespace
}  // namespace kesto::testing
