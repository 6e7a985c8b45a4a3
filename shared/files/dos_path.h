// DOS paths ("C:\PCB\MAIN\CNAMES") mapped to host paths.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "shared/files/error.h"
#include "shared/files/host_calls.h"

namespace kesto {

// Maps DOS paths of CNAMES and KESTO.CFG, and the suite's own file names, to
// host paths:
// - "X:" (either case) is the folder named by the environment variable
//   KESTO_DRIVE_X; no such variable gives error 76;
// - "\" and "/" separate components; a path without a drive letter is
//   relative to the current directory; a host absolute path is taken as is;
// - a component that does not exist under its exact name is matched without
//   regard to letter case; a missing folder gives 76; a missing last
//   component is kept as given (a new file is created under that name).
// Each folder is resolved and listed at most once per DosPaths object, so
// one object serves one program run; a folder that changed since its listing
// is listed again when a name is not found in it.
// A path that starts with "\" but has no drive letter starts at the host's
// root folder.
class DosPaths {
 public:
  using Getenv = std::function<std::optional<std::string>(const std::string& name)>;
  // Reads the process environment.
  DosPaths();
  explicit DosPaths(Getenv getenv);

  ErrorOr<std::filesystem::path> resolve(std::string_view dos_path);
  struct FoundFile {
    std::filesystem::path path;
    std::uint64_t length = 0;
  };
  // The directory search: the host path and length of the file (not a
  // folder) that `dos_path` names, if there is one; one stat for a path whose
  // folder was resolved before.
  std::optional<FoundFile> find_file(std::string_view dos_path);
  // Where a file that `dos_path` names most likely is, found without a look
  // at the file itself: in its folder (resolved once a run), under the name
  // the folder's listing spells it with when the folder was listed, else as
  // given. For a caller that opens the file at once and turns to find_file
  // when no file opens there. Only for a path with a drive letter, in the
  // tree set up for the BBS; nullopt for any other, or when the folder
  // cannot be resolved.
  std::optional<std::filesystem::path> likely_path(std::string_view dos_path);

  // Forget listings, after this program created or removed files in a folder.
  void forget(const std::filesystem::path& folder);

 private:
  struct Located {
    std::filesystem::path path;
    bool exists = false;
    host::FileStatus status{};
  };
  ErrorOr<Located> locate(std::string_view dos_path);
  struct Folder;
  // The folder of a path that is not a host path, and its last component
  // (empty when the path names a folder).
  struct Place {
    const Folder* folder = nullptr;
    std::string_view name;
  };
  ErrorOr<Place> place_of(std::string_view dos_path);
  // The host folder of `parts` from `start` ("C:", "\" or "" for here).
  // The host folder of the first `folder_count` of `all_parts` from `start`;
  // errors name `dos_path` and where it led.
  ErrorOr<std::filesystem::path> resolve_folder(std::string_view dos_path, const std::string& start,
                                                std::span<const std::string_view> all_parts, std::size_t folder_count);
  struct Folder {
    std::filesystem::path host;
    std::string listing_key;  // of its listing in listings_
  };
  ErrorOr<Located> locate_in(std::string_view dos_path, const Folder& folder, const std::string& name);
  static Located located(std::filesystem::path path);
  // The name on disk of `name` in a folder listed before, when the folder
  // held it in one spelling only.
  std::optional<std::string> only_spelling(const std::string& listing_key, std::string_view name);

  struct Spelling {
    std::string name;   // the smallest of the names that differ only in case
    int spellings = 0;  // how many such names there are
  };
  // Folder -> (upper-cased name -> name on disk).
  using Listing = std::unordered_map<std::string, Spelling>;
  const Listing& listing(const std::filesystem::path& folder);
  // The name on disk of an existing entry of `folder` that matches `name`
  // without regard to case, with its stat in `st`; a folder changed since
  // its listing is listed anew.
  std::optional<std::string> match_case(const std::filesystem::path& folder, const std::string& name,
                                        host::FileStatus& st);
  Getenv getenv_;
  std::unordered_map<std::string, Listing> listings_;
  // Folder -> when it was listed; a folder modified since is listed anew.
  std::unordered_map<std::string, host::FileTime> listed_at_;
  // The folder part of a DOS path (drive upper-cased) -> its host folder.
  std::unordered_map<std::string, Folder> folders_;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  // The folder part of a DOS path with a drive letter as written, up to its
  // last separator -> its host folder, as in folders_.
  std::unordered_map<std::string, Folder, TextHash, std::equal_to<>> folders_as_written_;
};

// Why `dos_path` names no existing file (the mapping's error, or 53 with the
// host path it led to); nullopt when it names one.
std::optional<Error> no_file_at(DosPaths& paths, std::string_view dos_path);

}  // namespace kesto
