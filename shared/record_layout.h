// Byte layout of the fixed records: each record lists its fields once, with
// the offset each one has in the file, and that one list drives encoding,
// decoding and a compile-time check that the offsets run without gaps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "shared/fixed_text.h"

namespace kesto::layout {

template <std::size_t N>
constexpr std::size_t width_of(const FixedText<N>&) {
  return N;
}
template <std::size_t N>
constexpr std::size_t width_of(const std::array<std::uint8_t, N>&) {
  return N;
}
constexpr std::size_t width_of(const std::int16_t&) { return 2; }
constexpr std::size_t width_of(const std::uint8_t&) { return 1; }

// Little-endian two's complement, whatever the host does.
class Encoder {
 public:
  explicit Encoder(std::span<std::uint8_t> out) : out_(out) {}
  template <std::size_t N>
  void operator()(const FixedText<N>& f, std::size_t at) {
    put(f.bytes, at);
  }
  template <std::size_t N>
  void operator()(const std::array<std::uint8_t, N>& a, std::size_t at) {
    put(a, at);
  }
  void operator()(std::int16_t v, std::size_t at) {
    auto u = static_cast<std::uint16_t>(v);
    out_[at] = static_cast<std::uint8_t>(u & 0xFF);
    out_[at + 1] = static_cast<std::uint8_t>(u >> 8);
  }
  void operator()(std::uint8_t v, std::size_t at) { out_[at] = v; }

 private:
  template <std::size_t N>
  void put(const std::array<std::uint8_t, N>& a, std::size_t at) {
    std::memcpy(out_.data() + at, a.data(), N);
  }
  std::span<std::uint8_t> out_;
};

class Decoder {
 public:
  explicit Decoder(std::span<const std::uint8_t> in) : in_(in) {}
  template <std::size_t N>
  void operator()(FixedText<N>& f, std::size_t at) {
    get(f.bytes, at);
  }
  template <std::size_t N>
  void operator()(std::array<std::uint8_t, N>& a, std::size_t at) {
    get(a, at);
  }
  void operator()(std::int16_t& v, std::size_t at) {
    auto u = static_cast<std::uint16_t>(in_[at] | (in_[at + 1] << 8));
    v = static_cast<std::int16_t>(u);
  }
  void operator()(std::uint8_t& v, std::size_t at) { v = in_[at]; }

 private:
  template <std::size_t N>
  void get(std::array<std::uint8_t, N>& a, std::size_t at) {
    std::memcpy(a.data(), in_.data() + at, N);
  }
  std::span<const std::uint8_t> in_;
};

// Checks that every field starts where the previous one ended.
struct Checker {
  std::size_t next = 0;
  bool contiguous = true;
  template <class Field>
  constexpr void operator()(const Field& f, std::size_t at) {
    if (at != next) contiguous = false;
    next = at + width_of(f);
  }
};

// `fields` is a generic callable (record, visitor) that calls
// visitor(record.Field, offset) for every field in file order.

// True when the fields cover 0..Record::kSize without gaps or overlaps.
template <class Record, class Fields>
constexpr bool fields_fill_record(Fields fields) {
  Record r{};
  Checker c;
  fields(r, c);
  return c.contiguous && c.next == Record::kSize;
}

// The offset `fields` gives the field `member` of Record.
template <class Record, class Fields, class Field>
constexpr std::size_t offset_of(Fields fields, Field Record::*member) {
  Record r{};
  std::size_t found = Record::kSize;
  auto visit = [&](const auto& field, std::size_t at) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, Field>) {
      if (&field == &(r.*member)) found = at;
    }
  };
  fields(r, visit);
  return found;
}

// The change made from `base` to `changed`, field by field, applied to
// `now`: a field that `changed` holds as `base` does is taken from `now`, so
// what another program wrote meanwhile into the other fields stays.
template <class Record, class Fields>
std::array<std::uint8_t, Record::kSize> merge_changes(std::span<const std::uint8_t, Record::kSize> base,
                                                      std::span<const std::uint8_t, Record::kSize> changed,
                                                      std::span<const std::uint8_t, Record::kSize> now,
                                                      Fields fields) {
  std::array<std::uint8_t, Record::kSize> out{};
  Record r{};
  auto take = [&](const auto& field, std::size_t at) {
    const std::size_t width = width_of(field);
    const bool changed_here = std::memcmp(changed.data() + at, base.data() + at, width) != 0;
    std::memcpy(out.data() + at, (changed_here ? changed : now).data() + at, width);
  };
  fields(r, take);
  return out;
}

template <class Record, class Fields>
std::array<std::uint8_t, Record::kSize> encode(const Record& r, Fields fields) {
  std::array<std::uint8_t, Record::kSize> out{};
  Encoder e(out);
  fields(r, e);
  return out;
}

// Sets every field of `r`: the fields fill the record.
template <class Record, class Fields>
void decode_into(std::span<const std::uint8_t, Record::kSize> bytes, Fields fields, Record& r) {
  Decoder d(bytes);
  fields(r, d);
}

template <class Record, class Fields>
Record decode(std::span<const std::uint8_t, Record::kSize> bytes, Fields fields) {
  Record r{};
  decode_into(bytes, fields, r);
  return r;
}

}  // namespace kesto::layout
