// Terminal bytes to PC keys, over sequences real terminals send.
#include "shared/console/key_decoder.h"
#include "tests/support/scripted_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kesto {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Makes a key that has no character of its own and is known by its scan code, such as 72 for Up.
Key ext(std::uint8_t scan) { return Key::extended(scan); }
Key plain(std::uint8_t code) { return Key::plain(code); }

struct Case {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};
// GoogleTest finds this overload by the argument's type and prints the case name, which keeps raw
// escape bytes out of failure messages.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TerminalSequences : public ::testing::TestWithParam<Case> {};

// The matcher compares order and count as well, so an empty key list means the bytes were consumed
// without giving a key.
TEST_P(TerminalSequences, DecodeToPcKeys) {
  EXPECT_THAT(decode_terminal_keys(GetParam().bytes), ElementsAreArray(GetParam().keys));
}

// Modifiers are dropped: Ctrl+Up (ESC [1;5A) gives the same 72 as a bare Up. The EscDigits literal
// is split because a hex escape takes in the digits that follow it, so "\x1b1" would be one
// escape. ESC then 1, 9 or 0 stands for F1, F9 or F10, hence 59, 67 and 68. CR LF gives two Enters
// at this level; joining them is left to the caller.
INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalSequences,
    ::testing::Values(Case{"F1_xterm", "\x1bOP", {ext(59)}}, Case{"F1_linux", "\x1b[[A", {ext(59)}},
                      Case{"F5_linux", "\x1b[[E", {ext(63)}}, Case{"F1_rxvt", "\x1b[11~", {ext(59)}},
                      Case{"F4_xterm", "\x1bOS", {ext(62)}}, Case{"F5", "\x1b[15~", {ext(63)}},
                      Case{"F6", "\x1b[17~", {ext(64)}}, Case{"F10", "\x1b[21~", {ext(68)}},
                      Case{"ShiftF1_xterm", "\x1b[1;2P", {ext(59)}}, Case{"Up_csi", "\x1b[A", {ext(72)}},
                      Case{"Up_ss3", "\x1bOA", {ext(72)}}, Case{"CtrlUp_xterm", "\x1b[1;5A", {ext(72)}},
                      Case{"Down_Left_Right", "\x1b[B\x1b[D\x1b[C", {ext(80), ext(75), ext(77)}},
                      Case{"Home_xterm", "\x1b[H", {ext(71)}}, Case{"Home_tmux", "\x1b[1~", {ext(71)}},
                      Case{"Home_ss3", "\x1bOH", {ext(71)}}, Case{"End_xterm", "\x1b[F", {ext(79)}},
                      Case{"End_tmux", "\x1b[4~", {ext(79)}}, Case{"PgUp", "\x1b[5~", {ext(73)}},
                      Case{"PgDn", "\x1b[6~", {ext(81)}}, Case{"Delete", "\x1b[3~", {ext(83)}},
                      Case{"AltX", "\x1bx", {ext(45)}}, Case{"AltShiftT", "\x1bT", {ext(20)}},
                      Case{"AltO_alone", "\x1bO", {ext(24)}},
                      Case{"EscDigits",
                           "\x1b"
                           "1\x1b"
                           "9\x1b"
                           "0",
                           {ext(59), ext(67), ext(68)}},
                      Case{"EscAlone", "\x1b", {plain(27)}}, Case{"EscEsc", "\x1b\x1b", {plain(27), plain(27)}},
                      Case{"EscThenEnter", "\x1b\r", {plain(27), plain(13)}}, Case{"Backspace_del", "\x7f", {plain(8)}},
                      Case{"Backspace_ctrlH", "\x08", {plain(8)}}, Case{"Enter_cr_lf", "\r\n", {plain(13), plain(13)}},
                      Case{"Utf8Letter", "\xc3\xa9", {plain(130)}},
                      Case{"Utf8BoxCharacter", "\xe2\x95\x90", {plain(205)}},
                      Case{"Utf8NotInCodePage", "\xe2\x82\xac", {plain('?')}},
                      Case{"BrokenUtf8AsBytes", "\xc3(", {plain(0xC3), plain('(')}},
                      Case{"Text", "aZ5 ", {plain('a'), plain('Z'), plain('5'), plain(' ')}},
                      Case{"BracketedPasteMarksDropped", "\x1b[200~hi\x1b[201~", {plain('h'), plain('i')}},
                      Case{"MouseReportDropped", "\x1b[<0;10;5M", {}}, Case{"FocusEventDropped", "\x1b[I", {}}),
    kesto::testing::CaseName());

// A lone ESC is key 27 for decode_terminal_keys, which has the whole input, but here it may still
// begin a longer sequence. With used at 0 the caller keeps the bytes and tries again once more
// have arrived.
TEST(KeyDecoder, UnfinishedSequencesWaitForMoreBytes) {
  for (std::string prefix : {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;5", "\x1bO", "\x1b[[", "\xc3", "\xe2\x95"}) {
    auto d = decode_terminal_key(prefix, true);
    EXPECT_TRUE(d.need_more) << prefix.size();
    EXPECT_EQ(d.used, 0u);
  }
}

// The second ESC cannot continue the first, so the first is a key by itself. Only one byte is
// used, and decoding the remaining three gives Up.
TEST(KeyDecoder, EscFollowedByAKeyDecodesBoth) {
  auto d = decode_terminal_key("\x1b\x1b[A", true);
  EXPECT_EQ(d.key, plain(27));
  EXPECT_EQ(d.used, 1u);
  EXPECT_EQ(decode_terminal_key("\x1b[A", true).key, ext(72));
}

// With false, byte 0xE9 is read as Latin-1 é, which is 130 in the PC's code page; as UTF-8 it
// would be the start of an unfinished character.
TEST(KeyDecoder, Latin1TerminalBytes) { EXPECT_THAT(decode_terminal_keys("\xe9", false), ElementsAre(plain(130))); }

// The same bytes are an Up key to the terminal decoder. Here ESC is taken at once, and the "[A"
// after it stays unread.
TEST(KeyDecoder, TextStreamsTakeEscAsAKey) {
  auto d = decode_text_key("\x1b[A", true);
  EXPECT_EQ(d.key, plain(27));
  EXPECT_EQ(d.used, 1u);
}

}  // namespace
}  // namespace kesto
