/*
 * Upper-cases, orders and fits names to a fixed width byte by byte with no locale, so lengths
 * count bytes.
 */
#include "shared/text.h"

#include <algorithm>

namespace kesto {

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

int compare_bytes(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Where char is signed, byte 0x80 would be negative and sort before 'A'; the cast puts it
    // after.
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With equal leading bytes, the shorter text sorts first.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string name13(std::string_view name) {
  std::string out(name.substr(0, std::min<std::size_t>(name.size(), 13)));
  out.resize(13, ' ');
  return out;
}

bool same_conference_name(std::string_view a, std::string_view b) {
  return upper_ascii(name13(a)) == upper_ascii(name13(b));
}

}  // namespace kesto
