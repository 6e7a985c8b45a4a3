// The record decoders: any bytes decode, and encoding gives the same bytes
// back; the network names of any file read without harm.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "shared/conf_record.h"
#include "shared/config_record.h"
#include "shared/net_names.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The input is cut or filled with zero bytes to exactly kSize, so an input of whatever length,
// even an empty one, makes one full record. The check starts from bytes rather than from a record,
// so a decode that loses or tidies a bit shows up.
template <class Record>
void round_trip(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, Record::kSize> bytes{};
  std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
  const Record record = Record::decode(bytes);
  kesto::fuzz::check(record.encode() == bytes, "a record encodes to the bytes it was decoded from");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  round_trip<kesto::ConfRecord>(data, size);
  round_trip<kesto::ConfigRecord>(data, size);
  static kesto::fuzz::ScratchFolder folder;
  folder.reset();
  folder.write("KESTO.NET", std::string_view(reinterpret_cast<const char*>(data), size));
  auto all = kesto::read_net_names_all("KESTO.NET", " Local  ");
  // Each 8 bytes make one name, a shorter rest is dropped and the label adds one: 20 bytes give 2
  // + 1 = 3 entries, an empty file 1.
  kesto::fuzz::check(all.ok() && all->entries.size() == size / 8 + 1, "one name per whole record");
  auto fixed = kesto::read_net_names_fixed("KESTO.NET", "Local");
  // The count holds whatever the file's length.
  kesto::fuzz::check(fixed.ok() && fixed->entries.size() == 25, "twenty-four names and the local label");
  return 0;
}
