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
  // Its path, each name as its folder spells it.
  std::filesystem::path path;
};

// How much of a file is looked at: a big old menu costs no more than this.
inline constexpr std::size_t kDisplayCheckBytes = 4096;

// What an output replaces: a display file (or a text export of one), or a
// PNG picture of one.
enum class Replaceable { kDisplayFile, kPngPicture };

// The existing file at `host` (through a link) when it cannot be what the
// output replaces: a well-known PCBoard file by its name (in any letter
// case), or one whose content is another kind: for a display file a
// control byte that display files do not use (all but Tab, LF, Form Feed,
// CR and Esc) in its first kDisplayCheckBytes, up to a Ctrl-Z that ends the
// text; for a picture, no PNG signature at its start. nullopt for a file of
// the kind, an empty file, a missing one, and anything not a regular file
// (a device is written straight).
std::optional<ForeignFile> foreign_to(const std::filesystem::path& host, Replaceable replaced);
inline std::optional<ForeignFile> foreign_to_display(const std::filesystem::path& host) {
  return foreign_to(host, Replaceable::kDisplayFile);
}

}  // namespace kesto
