// Code page 437 <-> Unicode, with the glyphs of 1-31 and 127 as the PC screen
// shows them (16 is the pointer ►, 24-27 the arrows).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kesto {

char32_t cp437_to_unicode(std::uint8_t byte);
// nullopt for a character code page 437 does not have.
std::optional<std::uint8_t> unicode_to_cp437(char32_t c);
std::string cp437_to_utf8(std::string_view bytes);
// Characters outside code page 437 become '?'.
std::string utf8_to_cp437(std::string_view utf8);
// The character of the UTF-8 sequence that starts `bytes` and its length;
// nullopt (length 1) when the bytes do not start a whole, valid sequence.
std::optional<char32_t> decode_utf8(std::string_view bytes, std::size_t& length);

}  // namespace kesto
