// Single-key answers: upper-casing, the yes/no question, and keys read as the
// DOS programs read them, one byte at a time.
#pragma once

#include <cstdint>
#include <optional>

#include "shared/console/console.h"
#include "shared/ui/sound.h"

namespace kesto {

// A single-key answer upper-cased (a-z only); 0 for an extended key.
std::uint8_t upper_key(Key key);

enum class YesNo { kYes, kNo, kKeep };

// One key at the cursor the caller placed: Y, N (either case), or Enter to
// keep the old value; other keys play `refusal` and the wait goes on.
// nullopt: the input ended.
std::optional<YesNo> ask_yes_no(Console& console, Sound refusal);

// Keys as a stream of DOS key bytes: a plain key is its character, an
// extended key the byte 0 and then its scan code, read as two bytes.
class DosKeyBytes {
 public:
  // The next byte, waiting for a key when none is pending. nullopt: the
  // input ended.
  std::optional<std::uint8_t> wait_byte(Console& console);

 private:
  std::optional<std::uint8_t> pending_scan_;
};

}  // namespace kesto
