#include "shared/console/key.h"

namespace kesto::scan {

std::uint8_t alt_scan(char letter) {
  // PC scan codes of the letter keys, in alphabetical order.
  static constexpr std::uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') return kLetters[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return kLetters[letter - 'A'];
  return 0;
}

}  // namespace kesto::scan
