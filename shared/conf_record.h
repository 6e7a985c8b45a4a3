// KESTO.DAT: one 126-byte record per conference; record n is conference n-1.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

#include "shared/config_record.h"
#include "shared/files/error.h"
#include "shared/files/record_file.h"
#include "shared/fixed_text.h"
#include "shared/record_layout.h"

namespace kesto {

// The fields a listing is sorted by, read without the rest of a record.
struct ConfSortFields {
  FixedText<13> ConfName;
  std::int16_t NetId = 0;
};

struct ConfRecord {
  static constexpr std::size_t kSize = 126;
  // Where the sort's fields are (checked against the record's layout).
  static constexpr std::size_t kConfNameAt = 0, kNetIdAt = 100;

  FixedText<13> ConfName;
  FixedText<77> ConfDesc;
  std::int16_t ScrCount = 0;
  std::int16_t BltCount = 0;
  std::int16_t DirCount = 0;
  std::int16_t DorCount = 0;
  std::int16_t MsgCount = 0;
  std::int16_t NetId = 0;
  // Column colours in the order NUM NAM DES SCR BLT DIR DOR MSG NET.
  ColorValue NumColor = 0;
  ColorValue NamColor = 0;
  ColorValue DesColor = 0;
  ColorValue ScrColor = 0;
  ColorValue BltColor = 0;
  ColorValue DirColor = 0;
  ColorValue DorColor = 0;
  ColorValue MsgColor = 0;
  ColorValue NetColor = 0;
  std::array<std::uint8_t, 4> ConfReserved{};
  std::int16_t SecLevel = 0;

  std::array<std::uint8_t, kSize> encode() const;
  // The fields `changed` changed from `base`, over the record as it is `now`.
  static std::array<std::uint8_t, kSize> merge_changes(std::span<const std::uint8_t, kSize> base,
                                                       std::span<const std::uint8_t, kSize> changed,
                                                       std::span<const std::uint8_t, kSize> now);
  static ConfRecord decode(std::span<const std::uint8_t, kSize> bytes);
  // decode into a record held by the caller, for a listing's loops.
  static void decode_into(std::span<const std::uint8_t, kSize> bytes, ConfRecord& record);
  // Only the sort's fields, for a listing's sort that reads every record.
  static ConfSortFields decode_sort_fields(std::span<const std::uint8_t, kSize> bytes) {
    layout::Decoder in(bytes);
    ConfSortFields fields;
    in(fields.ConfName, kConfNameAt);
    in(fields.NetId, kNetIdAt);
    return fields;
  }
  ConfSortFields sort_fields() const { return {ConfName, NetId}; }
  // The nine colours by column index 0-8 (NUM..NET).
  ColorValue& color(int column);
  ColorValue color(int column) const;

  friend bool operator==(const ConfRecord&, const ConfRecord&) = default;
};

// KESTO.DAT opened for random access with 126-byte records. Each read and
// write locks the records it touches while it lasts: other programs read
// and write the file at the same time.
class ConfFile {
 public:
  // kReadWrite creates the file empty when missing.
  static ErrorOr<ConfFile> open(const std::filesystem::path& path, FileAccess access = FileAccess::kReadWrite);
  // Record n from 1; past the end: all zero bytes.
  ErrorOr<ConfRecord> read(std::uint32_t n);
  Status write(std::uint32_t n, const ConfRecord& record);
  // Whole records (a trailing partial record does not count).
  ErrorOr<std::uint32_t> record_count() const;
  // Length / 126 as a real number (10.5 for a file of 10.5 records).
  ErrorOr<double> records_exact() const;
  Status close() { return file_.close(); }
  RecordFile& file() { return file_; }

 private:
  explicit ConfFile(RecordFile file) : file_(std::move(file)) {}
  RecordFile file_;
};

}  // namespace kesto
