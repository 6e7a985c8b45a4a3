/*
 * Turns a conference record into its 126 bytes and back, and reads and writes such records in a
 * file by number. One field list, kFields, drives encoding, decoding and merging, so the three use
 * the same offsets; the compiler checks it against the record. ConfFile passes each record through
 * that mapping to a RecordFile, which has its record locks turned on before a caller gets it.
 */
#include "shared/conf_record.h"

#include <stdexcept>

#include "shared/record_layout.h"

namespace kesto {
namespace {

// KESTO.DAT record in file order, with each field's offset.
constexpr auto kFields = [](auto& r, auto& v) {
  v(r.ConfName, 0);
  // Each offset is the one before plus that field's size: the 77 bytes of ConfDesc from 13 end at
  // 90, where ScrCount starts.
  v(r.ConfDesc, 13);
  v(r.ScrCount, 90);
  v(r.BltCount, 92);
  v(r.DirCount, 94);
  v(r.DorCount, 96);
  v(r.MsgCount, 98);
  v(r.NetId, 100);
  v(r.NumColor, 102);
  v(r.NamColor, 104);
  v(r.DesColor, 106);
  v(r.ScrColor, 108);
  v(r.BltColor, 110);
  v(r.DirColor, 112);
  v(r.DorColor, 114);
  v(r.MsgColor, 116);
  v(r.NetColor, 118);
  v(r.ConfReserved, 120);
  v(r.SecLevel, 124);
};
static_assert(ConfRecord::kSize == 126);
static_assert(layout::fields_fill_record<ConfRecord>(kFields));
// decode_sort_fields reads these two fields at the constants, not through kFields. Without the
// checks, moving a field in the list alone would make a sort read the wrong bytes.
static_assert(layout::offset_of(kFields, &ConfRecord::ConfName) == ConfRecord::kConfNameAt);
static_assert(layout::offset_of(kFields, &ConfRecord::NetId) == ConfRecord::kNetIdAt);

// The position is the column index color() takes, so another order would compile and give columns
// each other's colours.
constexpr ColorValue ConfRecord::*kColors[] = {
    &ConfRecord::NumColor, &ConfRecord::NamColor, &ConfRecord::DesColor, &ConfRecord::ScrColor, &ConfRecord::BltColor,
    &ConfRecord::DirColor, &ConfRecord::DorColor, &ConfRecord::MsgColor, &ConfRecord::NetColor,
};

// Both color() overloads come through here, so a column of -1 or 9 throws before the table is
// indexed.
ColorValue ConfRecord::*color_member(int column) {
  if (column < 0 || column >= static_cast<int>(std::size(kColors)))
    throw std::out_of_range("ConfRecord::color: column out of range");
  return kColors[column];
}

}  // namespace

std::array<std::uint8_t, ConfRecord::kSize> ConfRecord::encode() const { return layout::encode(*this, kFields); }

std::array<std::uint8_t, ConfRecord::kSize> ConfRecord::merge_changes(std::span<const std::uint8_t, kSize> base,
                                                                      std::span<const std::uint8_t, kSize> changed,
                                                                      std::span<const std::uint8_t, kSize> now) {
  return layout::merge_changes<ConfRecord>(base, changed, now, kFields);
}

ConfRecord ConfRecord::decode(std::span<const std::uint8_t, kSize> bytes) {
  return layout::decode<ConfRecord>(bytes, kFields);
}

// Flattened: a listing decodes every record, and the field visits are then
// plain loads.
[[gnu::flatten]] void ConfRecord::decode_into(std::span<const std::uint8_t, kSize> bytes, ConfRecord& record) {
  layout::decode_into(bytes, kFields, record);
}

ColorValue& ConfRecord::color(int column) { return this->*color_member(column); }
ColorValue ConfRecord::color(int column) const { return this->*color_member(column); }

ErrorOr<ConfFile> ConfFile::open(const std::filesystem::path& path, FileAccess access) {
  RecordFile file = KESTO_TRY(RecordFile::open(path, ConfRecord::kSize, access));
  // Several programs read and write its records at the same time.
  file.use_record_locks();
  // The constructor is private, so a file is opened as a ConfFile only here, with the locks
  // already on.
  return ConfFile(std::move(file));
}

ErrorOr<ConfRecord> ConfFile::read(std::uint32_t n) {
  std::array<std::uint8_t, ConfRecord::kSize> bytes{};
  KESTO_TRY(file_.read(n, bytes));
  return ConfRecord::decode(bytes);
}

Status ConfFile::write(std::uint32_t n, const ConfRecord& record) {
  auto bytes = record.encode();
  return file_.write(n, bytes);
}

ErrorOr<std::uint32_t> ConfFile::record_count() const { return file_.record_count(); }

ErrorOr<double> ConfFile::records_exact() const {
  // Taken from the length in bytes, as record_count() drops a partial record: 1323 bytes give
  // 10.5.
  std::uint64_t length = KESTO_TRY(file_.length());
  return static_cast<double>(length) / static_cast<double>(ConfRecord::kSize);
}

}  // namespace kesto
