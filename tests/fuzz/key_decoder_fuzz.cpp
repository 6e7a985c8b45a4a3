// The key decoder on any bytes: every byte is used up, each step uses bytes
// it was given, and decoding never needs more once nothing more can come.
#include <cstdint>
#include <string_view>

#include "shared/console/key_decoder.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  (void)kesto::decode_terminal_keys(bytes, utf8);
  for (bool more : {false, true}) {
    std::string_view rest = bytes;
    while (!rest.empty()) {
      const kesto::DecodedKey step = kesto::decode_terminal_key(rest, more, utf8);
      if (step.need_more) {
        kesto::fuzz::check(more && step.used == 0, "only a stream that may go on asks for more");
        break;
      }
      kesto::fuzz::check(step.used > 0 && step.used <= rest.size(), "a step uses some of the bytes it has");
      rest.remove_prefix(step.used);
    }
  }
  return 0;
}
