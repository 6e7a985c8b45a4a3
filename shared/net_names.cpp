/*
 * Loads a table of 8-byte network names into memory and writes it back. Both readers fetch the
 * file's raw bytes first and then cut them into entries shifted by one, because entry 0 holds the
 * caller's label and has no record on disk. Writing goes the other way: it leaves out entry 0 and
 * hands 24 records to a replacing write.
 */
#include "shared/net_names.h"

#include <algorithm>
#include <array>
#include <vector>

#include "shared/files/file_ops.h"
#include "shared/files/output_file.h"
#include "shared/files/record_file.h"

namespace kesto {
namespace {

constexpr std::size_t kNameSize = sizeof(NetNameRecord::bytes);

// The whole file as it is on disk.
ErrorOr<std::vector<std::uint8_t>> read_bytes(const std::filesystem::path& path) {
  RecordFile file = KESTO_TRY(RecordFile::open(path, kNameSize, FileAccess::kReadShared));
  auto length = static_cast<std::size_t>(KESTO_TRY(file.length()));
  // Rounded up to whole records, so that a short last record has room too: 20 bytes get a buffer
  // of 24 and three reads.
  std::vector<std::uint8_t> bytes((length + kNameSize - 1) / kNameSize * kNameSize);
  for (std::size_t k = 0; k * kNameSize < bytes.size(); ++k)
    KESTO_TRY(file.read(static_cast<std::uint32_t>(k + 1), std::span(bytes).subspan(k * kNameSize, kNameSize)));
  KESTO_TRY(file.close());
  // Without this cut the padding would count as file content, and names_from would not put blanks
  // there.
  bytes.resize(length);
  return bytes;
}

// Names 1..count from the file's bytes; bytes past its end read as blanks.
NetNames names_from(const std::vector<std::uint8_t>& bytes, std::size_t count, std::string_view local_label) {
  NetNames names;
  names.entries.resize(count + 1);
  names.entries[0].set(local_label);
  for (std::size_t k = 1; k <= count; ++k) {
    auto& name = names.entries[k].bytes;
    for (std::size_t i = 0; i < kNameSize; ++i) {
      // Entry 3 takes bytes 16-23.
      std::size_t at = (k - 1) * kNameSize + i;
      name[i] = at < bytes.size() ? bytes[at] : ' ';
    }
  }
  return names;
}

}  // namespace

// The pointer goes into `entries` and is good until that vector changes size.
const NetNameRecord* NetNames::find(int net_id) const {
  if (net_id < 0 || static_cast<std::size_t>(net_id) >= entries.size()) return nullptr;
  return &entries[static_cast<std::size_t>(net_id)];
}

ErrorOr<NetNames> read_net_names_fixed(const std::filesystem::path& path, std::string_view local_label) {
  auto bytes = KESTO_TRY(read_bytes(path));
  return names_from(bytes, kConfigNetworks, local_label);
}

ErrorOr<NetNames> read_net_names_all(const std::filesystem::path& path, std::string_view local_label) {
  auto bytes = KESTO_TRY(read_bytes(path));
  // The division drops a partial record at the end: 20 bytes give two names.
  return names_from(bytes, bytes.size() / kNameSize, local_label);
}

Status write_net_names(const std::filesystem::path& path, const NetNames& names, const SuiteInputs& never_over) {
  // Records after 24 belong to nobody here but stay; the new file replaces
  // the old one in one step, so a full disk cannot leave half the names.
  std::vector<std::uint8_t> bytes(kConfigNetworks * kNameSize);
  // A table with fewer than 25 entries still yields 24 records.
  for (std::size_t k = 1; k <= kConfigNetworks; ++k) {
    NetNameRecord name = k < names.entries.size() ? names.entries[k] : NetNameRecord::from("");
    std::copy(name.bytes.begin(), name.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>((k - 1) * kNameSize));
  }
  return replace_file(path, bytes, never_over, "KESTO.NET", OldBytesAfter::kKept);
}

NetNames blank_net_names(std::string_view local_label) { return names_from({}, kConfigNetworks, local_label); }

}  // namespace kesto
