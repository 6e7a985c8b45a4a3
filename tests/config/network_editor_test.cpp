// The network-name step on its own.
#include <gtest/gtest.h>

#include <string>

#include "config/network_editor.h"
#include "shared/console/scripted_console.h"

namespace kesto {
namespace {

// Runs edit_network_names with scripted keys and checks the stored names, the prompts and the
// cursor. Each test owns a fresh console and name table, so it can preset an entry before the run
// and inspect both afterwards. The run gives true when an entry ends the step and false when the
// keys run out at a prompt.
struct Step {
  ScriptedConsole console;
  NetNames names = blank_net_names(kLocalLabel);
  bool run(std::string_view keys) {
    console.push_keys(keys);
    return edit_network_names(console, names);
  }
};

TEST(NetworkEditor, AnInvalidNumberLeavesTheRowCleanAfterItsMessage) {
  Step step;
  EXPECT_FALSE(step.run("25"));  // the input ends at the next prompt
  EXPECT_EQ(step.console.waited_seconds(), 1.0);
  EXPECT_EQ(step.console.bell_count(), 1);
  EXPECT_EQ(step.console.text_at(18, 39, 40), "0" + std::string(39, ' '));
  EXPECT_EQ(step.console.cell(18, 39).fg, 14);
}

TEST(NetworkEditor, EightCharactersNeedNoEnter) {
  Step step;
  // The digits 12 fill the number field and LONGNAME the name field, so the Enter answers the next
  // number prompt and ends the step.
  EXPECT_TRUE(step.run("12LONGNAME\r"));
  EXPECT_EQ(step.names.entries[12].str(), "LONGNAME");
  EXPECT_EQ(step.console.text_at(20, 66, 13), "12 LONGNAME  ");
}

TEST(NetworkEditor, TheNamePromptStandsBesideTheNumber) {
  Step step;
  EXPECT_FALSE(step.run("7\r"));
  EXPECT_EQ(step.console.text_at(18, 49, 22), "ENTER NETWORK NAME => ");
  EXPECT_EQ(step.console.cell(18, 49).fg, 27);
  EXPECT_EQ(step.console.cell(18, 49).bg, 6);
  EXPECT_EQ(step.console.col(), 71);
}

TEST(NetworkEditor, NothingTypedKeepsTheName) {
  Step step;
  step.names.entries[3].set("RIME");
  // The literal is split because \x1b would otherwise swallow the following 3 as a hex digit. Esc,
  // then a bare Enter, leaves the name alone; the last Enter quits.
  EXPECT_TRUE(
      step.run("3\r\x1b"
               "3\r\r\r"));
  EXPECT_EQ(step.names.entries[3].str(), "RIME    ");
}

// Every entry whose value is 0 ends the step: network 0 is the local label,
// which is neither listed nor stored.
class NetworkEditorEnd : public ::testing::TestWithParam<std::string> {};

TEST_P(NetworkEditorEnd, EndsTheStep) {
  Step step;
  EXPECT_TRUE(step.run(GetParam()));
  EXPECT_EQ(step.console.keys_left(), 0u);
  EXPECT_EQ(step.names.entries[0].str(), std::string(kLocalLabel));
}

// "00" fills both places and needs no Enter; a lone comma is accepted as a number and counts as 0.
INSTANTIATE_TEST_SUITE_P(Entries, NetworkEditorEnd,
                         ::testing::Values(std::string("\r"), std::string("0\r"), std::string("00"), std::string(",\r"),
                                           std::string("\x1b")));

}  // namespace
}  // namespace kesto
