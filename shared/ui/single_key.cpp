/*
 * Turns console keys into single answers or DOS bytes; both readers hand the end of input on as
 * nullopt.
 */
#include "shared/ui/single_key.h"

namespace kesto {

std::uint8_t upper_key(Key key) {
  // The 0 matches no answer in ask_yes_no, so an extended key is refused.
  if (key.is_extended()) return 0;
  if (key.code >= 'a' && key.code <= 'z') return static_cast<std::uint8_t>(key.code - 'a' + 'A');
  return key.code;
}

std::optional<YesNo> ask_yes_no(Console& console, Sound refusal) {
  while (true) {
    auto key = console.wait_key();
    if (!key) return std::nullopt;
    switch (upper_key(*key)) {
      case 'Y': return YesNo::kYes;
      case 'N': return YesNo::kNo;
      case keys::kEnter: return YesNo::kKeep;
      default: play(console, refusal);
    }
  }
}

std::optional<std::uint8_t> DosKeyBytes::wait_byte(Console& console) {
  if (pending_scan_) {
    const std::uint8_t scan = *pending_scan_;
    pending_scan_.reset();
    return scan;
  }
  auto key = console.wait_key();
  if (!key) return std::nullopt;
  // The next call returns this scan code without waiting for a key.
  if (key->is_extended()) pending_scan_ = key->scan;
  return key->code;
}

}  // namespace kesto
