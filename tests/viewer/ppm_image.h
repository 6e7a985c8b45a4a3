// Pictures read back for the tests: a PNG through netpbm's pngtopnm, as a
// binary PPM.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "shared/console/vga_palette.h"

namespace kesto::viewer::testing {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  Rgb at(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

inline bool installed(const std::string& check) { return std::system((check + " >/dev/null 2>&1").c_str()) == 0; }

// A binary PPM as pngtopnm writes it.
inline Image read_ppm(const std::string& bytes) {
  Image image;
  std::size_t at = 0;
  auto number = [&] {
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    int value = 0;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])))
      value = value * 10 + (bytes[at++] - '0');
    return value;
  };
  if (bytes.compare(0, 2, "P6") != 0) return image;
  at = 2;
  image.width = number();
  image.height = number();
  if (number() != 255) return Image{};
  ++at;  // the one blank after the header
  image.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  if (image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3) return Image{};
  return image;
}

}  // namespace kesto::viewer::testing
