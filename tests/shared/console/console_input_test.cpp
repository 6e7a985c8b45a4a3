// The Windows console's key events and cells in the suite's terms, as the
// records of ReadConsoleInputW bring them (virtual key, scan code, character,
// control keys), on every host.
#include "shared/console/console_input.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_run.h"

namespace kesto {
namespace {

using namespace control_keys;

// Feeds hand-built key events to key_from_console_event and cells to console_attribute, and
// compares the results with two tables of expected values. A table row holds a name, the input and
// the result wanted, and the name labels the row in the test output. The key rows set virtual key,
// scan code, character and control keys against one another, so together they pin down which one
// decides when they disagree. The rows share no state, so one can be added or removed without
// touching the others.
struct KeyCase {
  const char* name;
  ConsoleKeyEvent event;
  // Empty when the event must give no key at all, as for Shift alone, a lone surrogate or an
  // ordinary release.
  std::optional<Key> want;
};
// GoogleTest finds this overload through the argument's namespace and prints the case by its name;
// without it a failure would show the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

ConsoleKeyEvent down(std::uint16_t vk, std::uint16_t scan_code, char16_t ch, std::uint32_t control = 0) {
  return {true, vk, scan_code, ch, control};
}
// A release is not always without a key: Alt's release carrying é gives 130, while the same
// release with no character gives nothing.
ConsoleKeyEvent up(std::uint16_t vk, std::uint16_t scan_code, char16_t ch, std::uint32_t control = 0) {
  return {false, vk, scan_code, ch, control};
}
// Bits of the same mask as kShift and kLeftAlt, with the values of Windows' NUMLOCK_ON and
// ENHANCED_KEY. The enhanced bit tells the grey Home from the keypad's, yet both must give 71.
constexpr std::uint32_t kNumLock = 0x20, kEnhanced = 0x100;

class ConsoleKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ConsoleKeyTest, GivesTheKeyADosProgramReads) {
  // Both sides are optionals, so a key where none is wanted fails just as a missing or different
  // key does.
  EXPECT_EQ(key_from_console_event(GetParam().event), GetParam().want);
}

// A character normally beats the scan code: 0x47 with '7' is a plain 7, without a character it is
// extended 71. Alt turns this round, and there the letter picks the code: 'A' with scan code 0x10
// gives 30, not 16. Right Alt together with left Ctrl is AltGr and yields its character again. F1
// keeps its scan code, 0x3B being 59, but F11's 0x57 is 87 and must become 133.
INSTANTIATE_TEST_SUITE_P(
    Keys, ConsoleKeyTest,
    ::testing::Values(
        KeyCase{"F1", down(0x70, 0x3B, 0), Key::extended(59)}, KeyCase{"F10", down(0x79, 0x44, 0), Key::extended(68)},
        KeyCase{"F11", down(0x7A, 0x57, 0), Key::extended(133)},
        KeyCase{"F12", down(0x7B, 0x58, 0), Key::extended(134)},
        KeyCase{"ShiftF2AsF2", down(0x71, 0x3C, 0, kShift), Key::extended(60)},
        KeyCase{"Up", down(0x26, 0x48, 0, kEnhanced), Key::extended(72)},
        KeyCase{"Down", down(0x28, 0x50, 0, kEnhanced), Key::extended(80)},
        KeyCase{"Left", down(0x25, 0x4B, 0, kEnhanced), Key::extended(75)},
        KeyCase{"Right", down(0x27, 0x4D, 0, kEnhanced), Key::extended(77)},
        KeyCase{"Home", down(0x24, 0x47, 0, kEnhanced), Key::extended(71)},
        KeyCase{"End", down(0x23, 0x4F, 0, kEnhanced), Key::extended(79)},
        KeyCase{"PgUp", down(0x21, 0x49, 0, kEnhanced), Key::extended(73)},
        KeyCase{"PgDn", down(0x22, 0x51, 0, kEnhanced), Key::extended(81)},
        KeyCase{"Insert", down(0x2D, 0x52, 0, kEnhanced), Key::extended(82)},
        KeyCase{"Delete", down(0x2E, 0x53, 0, kEnhanced), Key::extended(83)},
        KeyCase{"KeypadHomeWithoutNumLock", down(0x24, 0x47, 0), Key::extended(71)},
        KeyCase{"KeypadSevenWithNumLock", down(0x67, 0x47, u'7', kNumLock), Key::plain('7')},
        KeyCase{"CtrlRightAsRight", down(0x27, 0x4D, 0, kLeftCtrl | kEnhanced), Key::extended(77)},
        KeyCase{"UpByItsScanCodeAlone", down(0, 0x48, 0), Key::extended(72)},
        KeyCase{"F11ByItsScanCodeAlone", down(0, 0x57, 0), Key::extended(133)},
        KeyCase{"ACharacterIsNoScanCode", down(0, 0x48, u'H'), Key::plain('H')},
        KeyCase{"AltX", down('X', 0x2D, u'x', kLeftAlt), Key::extended(45)},
        KeyCase{"AltShiftX", down('X', 0x2D, u'X', kLeftAlt | kShift), Key::extended(45)},
        KeyCase{"RightAltX", down('X', 0x2D, 0, kRightAlt), Key::extended(45)},
        // AZERTY: the key in the Q place types A; the letter counts, as DOS's KEYB gave it.
        KeyCase{"AltAOnAzerty", down('A', 0x10, u'a', kLeftAlt), Key::extended(30)},
        KeyCase{"AltGrTypesItsCharacter", down('Q', 0x10, u'@', kRightAlt | kLeftCtrl), Key::plain('@')},
        KeyCase{"AltDigitIsNoKey", down('1', 0x02, u'1', kLeftAlt), std::nullopt},
        KeyCase{"Enter", down(0x0D, 0x1C, u'\r'), Key::plain(keys::kEnter)},
        KeyCase{"KeypadEnter", down(0x0D, 0x1C, u'\r', kEnhanced), Key::plain(keys::kEnter)},
        KeyCase{"Esc", down(0x1B, 0x01, u'\x1b'), Key::plain(keys::kEsc)},
        KeyCase{"EscWithoutItsCharacterAsWineGivesIt", down(0x1B, 0x01, 0), Key::plain(keys::kEsc)},
        KeyCase{"EnterWithoutItsCharacter", down(0x0D, 0x1C, 0), Key::plain(keys::kEnter)},
        KeyCase{"Backspace", down(0x08, 0x0E, u'\b'), Key::plain(keys::kBackspace)},
        KeyCase{"Tab", down(0x09, 0x0F, u'\t'), Key::plain(keys::kTab)},
        KeyCase{"CtrlY", down('Y', 0x15, u'\x19', kLeftCtrl), Key::plain(25)},
        KeyCase{"Letter", down('Q', 0x10, u'q'), Key::plain('q')},
        KeyCase{"EAcuteIsItsCodePageByte", down(0, 0, u'é'), Key::plain(130)},
        KeyCase{"EuroSignIsNotInTheCodePage", down(0, 0, u'€'), Key::plain('?')},
        KeyCase{"SurrogateIsNoKey", down(0, 0, u'\xD83D'), std::nullopt},
        KeyCase{"ShiftAlone", down(0x10, 0x2A, 0, kShift), std::nullopt},
        KeyCase{"AnEventWithNothingInIt", down(0, 0, 0), std::nullopt},
        KeyCase{"Release", up('Q', 0x10, u'q'), std::nullopt},
        KeyCase{"ReleaseOfF1", up(0x70, 0x3B, 0), std::nullopt},
        // Alt held, 1 3 0 typed on the keypad: the character comes with Alt's release.
        KeyCase{"AltKeypadEntry", up(0x12, 0x38, u'é'), Key::plain(130)},
        KeyCase{"ReleaseOfAltAlone", up(0x12, 0x38, 0), std::nullopt}),
    testing::CaseName());

struct AttributeCase {
  const char* name;
  Cell cell;
  // Background in the high four bits, foreground in the low four: 14 on 1 is 0x1E.
  std::uint16_t want;
};
void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.name; }

class ConsoleAttributeTest : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(ConsoleAttributeTest, IsThePcAttributeByte) { EXPECT_EQ(console_attribute(GetParam().cell), GetParam().want); }

// A blinking foreground drops its 16 and adds 8 to the background instead: 28 on 4 becomes 12 on
// 12, 0xCC, and 16 on 7 becomes 0 on 15, 0xF0.
INSTANTIATE_TEST_SUITE_P(Cells, ConsoleAttributeTest,
                         ::testing::Values(AttributeCase{"GreyOnBlack", Cell{'A', 7, 0}, 0x07},
                                           AttributeCase{"YellowOnBlue", Cell{'A', 14, 1}, 0x1E},
                                           AttributeCase{"BrownOnCyan", Cell{'A', 6, 3}, 0x36},
                                           AttributeCase{"WhiteOnRed", Cell{'A', 15, 4}, 0x4F},
                                           // Blinking light red on red: light red on light red's background.
                                           AttributeCase{"BlinkingShowsOnABrightBackground", Cell{'B', 28, 4}, 0xCC},
                                           AttributeCase{"BlinkingBlackOnGrey", Cell{'B', 16, 7}, 0xF0}),
                         testing::CaseName());

}  // namespace
}  // namespace kesto
