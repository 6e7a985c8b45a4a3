/*
 * Turns the front of a byte stream into one PC key per call. A result either carries a key, or
 * drops bytes that mean no key, or asks for more and consumes nothing. Bytes that start with Esc
 * are sorted by the byte after it into bracket sequences, "ESC O" sequences and Alt or function
 * keys; the rest is decoded as text. No state is kept between calls, so an unfinished sequence
 * must be passed again from its first byte, with the new bytes added.
 */
#include "shared/console/key_decoder.h"

#include <cstdint>

#include "shared/console/cp437.h"

namespace kesto {
namespace {

constexpr char kEscByte = '\x1b';

DecodedKey key(Key k, std::size_t used) { return {k, used, false}; }
DecodedKey ext(std::uint8_t scan, std::size_t used) { return key(Key::extended(scan), used); }
DecodedKey none(std::size_t used) { return {std::nullopt, used, false}; }
constexpr DecodedKey kNeedMore{std::nullopt, 0, true};

// Uses the same lead ranges as decode_utf8. A byte that cannot start a longer sequence counts as
// 1, so nobody waits for bytes after it.
std::size_t utf8_length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// F1-F4 and the cursor keys by the final letter of "ESC O x" or "ESC [ x".
std::optional<std::uint8_t> letter_key(char final) {
  switch (final) {
    case 'A': return scan::kUp;
    case 'B': return scan::kDown;
    case 'C': return scan::kRight;
    case 'D': return scan::kLeft;
    case 'H': return scan::kHome;
    case 'F': return scan::kEnd;
    case 'P': return scan::kF1;
    case 'Q': return static_cast<std::uint8_t>(scan::kF1 + 1);
    case 'R': return static_cast<std::uint8_t>(scan::kF1 + 2);
    case 'S': return static_cast<std::uint8_t>(scan::kF1 + 3);
    default: return std::nullopt;
  }
}

// "ESC [ n ~" keys by n.
std::optional<std::uint8_t> tilde_key(int n) {
  switch (n) {
    case 1:
    case 7: return scan::kHome;
    case 2: return scan::kInsert;
    case 3: return scan::kDelete;
    case 4:
    case 8: return scan::kEnd;
    case 5: return scan::kPgUp;
    case 6: return scan::kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    // The numbers skip 16, so F1-F5 and F6-F10 need separate offsets: 15 gives 59 + 4 = 63 (F5),
    // 17 gives 59 + 5 + 0 = 64 (F6).
    case 15: return static_cast<std::uint8_t>(scan::kF1 + (n - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return static_cast<std::uint8_t>(scan::kF1 + 5 + (n - 17));
    case 23: return scan::kF11;
    case 24: return scan::kF12;
    default: return std::nullopt;
  }
}

// After "ESC [": parameters, intermediates, one final byte.
DecodedKey decode_csi(std::string_view bytes, bool more_may_come) {
  std::size_t i = 2;
  // The Linux console's F1-F5: ESC [ [ A..E.
  if (i < bytes.size() && bytes[i] == '[') {
    if (i + 1 >= bytes.size()) return more_may_come ? kNeedMore : none(bytes.size());
    char f = bytes[i + 1];
    if (f >= 'A' && f <= 'E') return ext(static_cast<std::uint8_t>(scan::kF1 + (f - 'A')), i + 2);
    return none(i + 2);
  }
  // Stays -1 when no parameter was given, which tilde_key maps to no key.
  int first_param = -1;
  int value = 0;
  bool in_first = true;
  for (; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= '0' && b <= '9') {
      if (in_first) value = value * 10 + (b - '0');
      // The cap keeps a long run of digits from overflowing the int; 10000 is no key's number
      // either.
      if (value > 10000) value = 10000;
      continue;
    }
    if (b >= 0x3A && b <= 0x3F) {  // ; : < = > ?
      // Only the first parameter picks the key. In "ESC [ 3 ; 5 ~" the 3 gives Delete and the 5, a
      // modifier, is read past.
      if (in_first) first_param = value;
      in_first = false;
      continue;
    }
    if (b >= 0x20 && b <= 0x2F) continue;
    if (in_first && i > 2) first_param = value;
    // The offending byte is not consumed: in "ESC [ 1 ESC" three bytes go and the second Esc
    // starts the next key.
    if (b < 0x40 || b > 0x7E) return none(i);  // broken sequence: drop what came so far
    std::size_t used = i + 1;
    if (b == '~') {
      auto scan = tilde_key(first_param);
      return scan ? ext(*scan, used) : none(used);
    }
    auto scan = letter_key(static_cast<char>(b));
    return scan ? ext(*scan, used) : none(used);
  }
  return more_may_come ? kNeedMore : none(bytes.size());
}

// After "ESC O": an optional modifier digit, then the key's letter.
DecodedKey decode_ss3(std::string_view bytes) {
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') ++i;
  // Asks for more without knowing whether any can come; decode_terminal_key settles that case.
  if (i >= bytes.size()) return kNeedMore;
  char f = bytes[i];
  if (f == 'M') return key(Key::plain(keys::kEnter), i + 1);  // keypad Enter
  auto scan = letter_key(f);
  return scan ? ext(*scan, i + 1) : none(i + 1);
}

}  // namespace

DecodedKey decode_text_key(std::string_view bytes, bool more_may_come, bool utf8) {
  if (bytes.empty()) return kNeedMore;
  auto b = static_cast<std::uint8_t>(bytes[0]);
  if (b == '\r' || b == '\n') return key(Key::plain(keys::kEnter), 1);
  if (b == 127) return key(Key::plain(keys::kBackspace), 1);
  if (b < 128) return key(Key::plain(b), 1);
  if (!utf8) {
    // Latin-1 values equal their Unicode code points, so the byte needs no decoding: E9 (é)
    // becomes 82.
    auto mapped = unicode_to_cp437(b);
    return key(Key::plain(mapped ? *mapped : static_cast<std::uint8_t>('?')), 1);
  }
  std::size_t length = utf8_length(b);
  if (length > 1 && bytes.size() < length && more_may_come) {
    // Wait for the rest, unless what is there already cannot be UTF-8.
    bool fits = true;
    // A lone E2 waits for two more bytes, but E2 41 does not, since 41 cannot continue it.
    for (std::size_t i = 1; i < bytes.size(); ++i) fits = fits && (static_cast<std::uint8_t>(bytes[i]) & 0xC0) == 0x80;
    if (fits) return kNeedMore;
  }
  std::size_t used;
  if (auto c = decode_utf8(bytes, used)) {
    auto mapped = unicode_to_cp437(*c);
    return key(Key::plain(mapped ? *mapped : static_cast<std::uint8_t>('?')), used);
  }
  return key(Key::plain(b), 1);  // not UTF-8: the byte as it is
}

DecodedKey decode_terminal_key(std::string_view bytes, bool more_may_come, bool utf8) {
  if (bytes.empty()) return kNeedMore;
  if (bytes[0] == 0) return none(1);  // Ctrl+Space: no PC key
  if (bytes[0] != kEscByte) return decode_text_key(bytes, more_may_come, utf8);
  // Esc the key and Esc the start of a sequence look alike until more bytes arrive or the caller
  // says none will.
  if (bytes.size() == 1) return more_may_come ? kNeedMore : key(Key::plain(keys::kEsc), 1);
  char next = bytes[1];
  if (next == '[') {
    // Only the Esc is used up; the '[' is left to be decoded as text.
    if (bytes.size() == 2 && !more_may_come) return key(Key::plain(keys::kEsc), 1);
    return decode_csi(bytes, more_may_come);
  }
  if (next == 'O') {
    if (bytes.size() == 2 && !more_may_come) return ext(scan::alt_scan('O'), 2);
    auto ss3 = decode_ss3(bytes);
    // After an unfinished "ESC O 5" only the first two bytes are taken, as Alt+O, and the 5
    // follows as a key of its own.
    if (ss3.need_more && !more_may_come) return ext(scan::alt_scan('O'), 2);
    return ss3;
  }
  // Esc+digit as F1-F10, for terminals that keep the function keys.
  if (next >= '1' && next <= '9') return ext(static_cast<std::uint8_t>(scan::kF1 + (next - '1')), 2);
  if (next == '0') return ext(scan::kF10, 2);
  // alt_scan gives 0 for anything but a letter, which falls through to the plain Esc below.
  if (auto alt = scan::alt_scan(next)) return ext(alt, 2);
  // Esc then some other key: the Esc alone, the rest decoded after it.
  return key(Key::plain(keys::kEsc), 1);
}

std::vector<Key> decode_terminal_keys(std::string_view bytes, bool utf8) {
  std::vector<Key> out;
  while (!bytes.empty()) {
    // With false for more_may_come the decoder always consumes at least one byte, and the loop
    // needs that to end.
    auto d = decode_terminal_key(bytes, false, utf8);
    if (d.key) out.push_back(*d.key);
    bytes.remove_prefix(d.used);
  }
  return out;
}

}  // namespace kesto
