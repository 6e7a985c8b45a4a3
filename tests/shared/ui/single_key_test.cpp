// Single-key answers and keys read as DOS bytes.
#include <gtest/gtest.h>

#include "shared/console/scripted_console.h"
#include "shared/ui/single_key.h"

namespace kesto {
namespace {

constexpr ToneStep kRefusal[] = {{1100, 0.15}};

TEST(SingleKey, UpperCasesLettersOnlyAndExtendedKeysAreZero) {
  EXPECT_EQ(upper_key(Key::plain('q')), 'Q');
  EXPECT_EQ(upper_key(Key::plain('Q')), 'Q');
  EXPECT_EQ(upper_key(Key::plain(0xE4)), 0xE4);  // not a-z: unchanged
  EXPECT_EQ(upper_key(Key::extended(scan::kF1)), 0);
}

// The calls share one console, so its tone list runs on across them: x sounds once, then n
// answers, and Enter answers kKeep without adding a tone.
TEST(SingleKey, YesNoRefusesOtherKeysUntilAnAnswer) {
  ScriptedConsole console;
  console.push_keys("xn");
  EXPECT_EQ(ask_yes_no(console, kRefusal), YesNo::kNo);
  console.push_keys("\r");
  EXPECT_EQ(ask_yes_no(console, kRefusal), YesNo::kKeep);
  EXPECT_EQ(console.tones(), (std::vector<ToneEvent>{{1100, 0.15}}));
  EXPECT_FALSE(ask_yes_no(console, kRefusal));  // input ended
}

// Three keys take four calls, because F10 is read as 0 and then as its scan code, with one
// DosKeyBytes serving both calls. The fifth call finds no input and gives no value.
TEST(SingleKey, AnExtendedKeyIsZeroThenItsScanCode) {
  ScriptedConsole console;
  console.push_keys("a");
  console.push_extended(scan::kF10);
  console.push_keys("b");
  DosKeyBytes bytes;
  EXPECT_EQ(bytes.wait_byte(console), 'a');
  EXPECT_EQ(bytes.wait_byte(console), 0);
  EXPECT_EQ(bytes.wait_byte(console), scan::kF10);
  EXPECT_EQ(bytes.wait_byte(console), 'b');
  EXPECT_FALSE(bytes.wait_byte(console));
}

}  // namespace
}  // namespace kesto
