// Bytes from a terminal or a pipe to keys. Pure functions: the backends read
// the bytes and keep what is not decoded yet.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "shared/console/key.h"

namespace kesto {

struct DecodedKey {
  std::optional<Key> key;  // nullopt: the bytes were a sequence with no key (or need more)
  std::size_t used = 0;    // bytes consumed
  bool need_more = false;  // a longer sequence may be starting: read on (used is 0)
};

// One key from the start of `bytes` as a plain text byte stream: each byte or
// UTF-8 character one key, CR and LF Enter, DEL Backspace. `more_may_come`
// false: the bytes are all there is (an unfinished UTF-8 sequence is taken as
// bytes). `utf8` false: bytes 128-255 are Latin-1.
DecodedKey decode_text_key(std::string_view bytes, bool more_may_come, bool utf8 = true);

// One key from the start of `bytes` as a terminal sends them: escape
// sequences of xterm, tmux and the Linux console, Esc+letter as Alt+letter,
// Esc+digit 1-9, 0 as F1-F10, then text as decode_text_key. A lone Esc is
// only taken as Esc when `more_may_come` is false (the short delay has passed).
DecodedKey decode_terminal_key(std::string_view bytes, bool more_may_come, bool utf8 = true);

// Every key of `bytes`, with nothing more to come after them.
std::vector<Key> decode_terminal_keys(std::string_view bytes, bool utf8 = true);

}  // namespace kesto
