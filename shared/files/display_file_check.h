// Whether a file that a display file would replace can be one: the menu
// replaces an old menu, never PCBoard's own files or a binary file that a
// mistyped path leads to.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace kesto {

struct ForeignFile {
  // The file's name, as its folder spells it.
  std::string name;
  // What it is, for a message: "PCBOARD.DAT, one of PCBoard's own files".
  std::string description;
};

// How much of a file is looked at: a big old menu costs no more than this.
inline constexpr std::size_t kDisplayCheckBytes = 4096;

// The existing file at `host` (through a link) when it cannot be a display
// file: a well-known PCBoard file by its name (in any letter case), or one
// whose first kDisplayCheckBytes, up to a Ctrl-Z that ends the text, hold a
// control byte that display files do not use (all but Tab, LF, Form Feed,
// CR and Esc). nullopt for a display file, an empty file, a missing one,
// and anything not a regular file (a device is written straight).
std::optional<ForeignFile> foreign_to_display(const std::filesystem::path& host);

}  // namespace kesto
