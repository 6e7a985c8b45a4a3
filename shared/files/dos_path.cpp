/*
 * Turns DOS paths into host paths on systems where drives are environment variables and letter
 * case may count. A path is split into a folder part and a last name: place_of resolves the folder
 * through resolve_folder and remembers it, then locate_in looks for the name, first as a known
 * listing spells it, then as given, then in any letter case. Folder listings are read when a
 * spelling has to be searched for and are kept with the time they were taken, so that match_case
 * can tell when to read one again. likely_path takes the same folders and listings but does not
 * check that the file exists.
 */
#include "shared/files/dos_path.h"

#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "shared/files/last_error.h"

namespace kesto {
namespace {

// Only a to z are changed; bytes of other characters pass through, so names that differ in the
// case of an accented letter do not match.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upper(c);
  return result;
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// One key per folder, however the caller spelled it.
std::string listing_key(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder.empty() ? "." : folder, ec);
  // The path is normalized as text only, without following links. In /bbs, the folder "." becomes
  // /bbs/., then /bbs/ and, with the end trimmed, /bbs; a lone / is kept.
  std::string key = (ec ? folder : absolute).lexically_normal().string();
  constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
  while (key.size() > 1 && (key.back() == '/' || key.back() == kSeparator)) key.pop_back();
  return key;
}

std::filesystem::path listable(const std::filesystem::path& folder) {
  return folder.empty() ? std::filesystem::path(".") : folder;
}

host::FileTime modified(const std::filesystem::path& folder) {
  return host::modified(listable(folder)).value_or(host::FileTime{});
}

// `name` added to a host path's own text (UTF-16 on Windows), as the path
// would join it.
template <class HostText>
void append_name(HostText& path, std::string_view name) {
  if constexpr (std::is_same_v<typename HostText::value_type, char>)
    path += name;
  else
    path += std::filesystem::path(name).native();
}

// Splits at either slash and drops empty parts and ".", but keeps "..": A\\.\B/..\C gives A, B,
// .., C. The parts are views into `path`, whose text must outlive them.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> result;
  while (!path.empty()) {
    std::size_t end = path.find_first_of("\\/");
    std::string_view part = path.substr(0, end);
    if (!part.empty() && part != ".") result.push_back(part);
    // Needed before the next line: npos + 1 wraps to 0, so nothing would be removed and the loop
    // would not end.
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return result;
}

// The host path a DOS path led to: `base` and the components not yet mapped.
std::filesystem::path joined(const std::filesystem::path& base, std::span<const std::string_view> parts) {
  std::filesystem::path path = base;
  for (std::string_view part : parts) path /= part;
  return path;
}

std::string shown(const std::filesystem::path& folder) { return folder.empty() ? "." : folder.string(); }

Error mapping_error(int number, std::string_view dos_path, const std::filesystem::path& host, std::string reason) {
  Error error{number};
  error.file = dos_path;
  // The host path is left empty when it reads the same as the DOS path, so an error does not carry
  // the same text twice.
  error.host_path = host.string() == dos_path ? std::string() : host.string();
  error.reason = std::move(reason);
  return error;
}

}  // namespace

DosPaths::DosPaths() : DosPaths(host::environment) {}

DosPaths::DosPaths(Getenv getenv) : getenv_(std::move(getenv)) {}

// Success does not mean that the file exists: a new name in an existing folder resolves too.
ErrorOr<std::filesystem::path> DosPaths::resolve(std::string_view dos_path) { return KESTO_TRY(locate(dos_path)).path; }

std::optional<DosPaths::FoundFile> DosPaths::find_file(std::string_view dos_path) {
  ErrorOr<Located> found = locate(dos_path);
  if (!found || !found->exists || found->status.kind != host::FileKind::kRegular) return std::nullopt;
  return FoundFile{std::move(found->path), found->status.length};
}

std::optional<std::filesystem::path> DosPaths::likely_path(std::string_view dos_path) {
  if (dos_path.size() < 2 || !is_letter(dos_path[0]) || dos_path[1] != ':') return std::nullopt;
  if (dos_path.find('\0') != std::string_view::npos) return std::nullopt;
  const std::size_t cut = dos_path.find_last_of("\\/");
  // For C:\MENUS\MAIN the last slash is at 8, so the name starts at 9 and the folder as written is
  // C:\MENUS\. For C:MAIN there is no slash and the name starts at 2, after the colon.
  const std::size_t name_at = cut == std::string_view::npos ? 2 : cut + 1;
  const std::string_view name = dos_path.substr(name_at);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  // The folder as the path writes it: found again without taking the path
  // apart.
  const std::string_view written = dos_path.substr(0, name_at);
  auto known = folders_as_written_.find(written);
  if (known == folders_as_written_.end()) {
    ErrorOr<Place> place = place_of(dos_path);
    if (!place) return std::nullopt;
    known = folders_as_written_.emplace(std::string(written), *place->folder).first;
  }
  const Folder& folder = known->second;
  // As folder.host / name, the folder's path not taken apart again.
  std::filesystem::path::string_type path = folder.host.native();
  constexpr auto kSeparator = std::filesystem::path::preferred_separator;
  // A separator is added only where the folder's path does not end in one, as the root does.
  if (!path.empty() && path.back() != '/' && path.back() != kSeparator) path += kSeparator;
  if (std::optional<std::string> spelled = only_spelling(folder.listing_key, name))
    append_name(path, *spelled);
  else
    append_name(path, name);
  return std::filesystem::path(std::move(path));
}

ErrorOr<DosPaths::Located> DosPaths::locate(std::string_view dos_path) {
  if (dos_path.empty()) return mapping_error(kBadFileName, dos_path, {}, "no file name is given");
  if (dos_path.find('\0') != std::string_view::npos)
    return mapping_error(kBadFileName, dos_path, {}, "the name holds a NUL byte");
  // A leading forward slash marks a host path, which is taken as it stands, with no search for
  // another letter case.
  if (dos_path.front() == '/') return located(std::filesystem::path(dos_path));
  const Place place = KESTO_TRY(place_of(dos_path));
  const Folder& folder = *place.folder;
  // Without a last name the path means the folder itself; an empty host path stands for the
  // current folder.
  if (place.name.empty()) return located(folder.host.empty() ? std::filesystem::path(".") : folder.host);
  return locate_in(dos_path, folder, std::string(place.name));
}

// The path must not be empty, since its first character is read unchecked; both callers make sure
// of that.
ErrorOr<DosPaths::Place> DosPaths::place_of(std::string_view dos_path) {
  // Where the path starts: a drive ("C:"), the host's root ("\") or here.
  std::string start;
  std::string_view rest = dos_path;
  // C:X and C:\X give the same start and the same parts, so a drive has no current folder of its
  // own here.
  if (dos_path.size() >= 2 && is_letter(dos_path[0]) && dos_path[1] == ':') {
    start = upper(dos_path.substr(0, 2));
    rest.remove_prefix(2);
  } else if (dos_path.front() == '\\') {
    start = "\\";
  }
  const std::vector<std::string_view> parts = components(rest);
  const bool names_a_file = !parts.empty() && parts.back() != "..";
  const std::size_t folder_count = parts.size() - (names_a_file ? 1 : 0);
  const std::span<const std::string_view> folder_parts = std::span(parts).first(folder_count);

  // Each folder is resolved once a run.
  std::string key = start;
  // The parts go into the key as typed, so another letter case is resolved once more. A failure is
  // not remembered, and the next call tries again.
  for (std::string_view part : folder_parts) (key += '\\') += part;
  auto cached = folders_.find(key);
  if (cached == folders_.end()) {
    std::filesystem::path host = KESTO_TRY(resolve_folder(dos_path, start, parts, folder_count));
    // Worked out before `host` is moved into the new entry in the next statement.
    std::string listed_as = listing_key(host);
    cached = folders_.emplace(std::move(key), Folder{std::move(host), std::move(listed_as)}).first;
  }
  // The name is a view into dos_path and the folder a pointer into folders_, so a Place is for use
  // at once and not for keeping.
  return Place{&cached->second, names_a_file ? parts.back() : std::string_view()};
}

ErrorOr<std::filesystem::path> DosPaths::resolve_folder(std::string_view dos_path, const std::string& start,
                                                        std::span<const std::string_view> all_parts,
                                                        std::size_t folder_count) {
  std::filesystem::path base;
  // Only a relative path may climb above where it starts; ".." at the root
  // of a drive stays there, as on DOS.
  const bool may_climb = start.empty();
  // Two characters mean a drive, a single backslash the root. C: is looked up as KESTO_DRIVE_C,
  // which must name an existing folder.
  if (start.size() == 2) {
    const std::string variable = std::string("KESTO_DRIVE_") + start[0];
    std::optional<std::string> drive = getenv_(variable);
    if (!drive || drive->empty())
      return mapping_error(kPathNotFound, dos_path, joined("$" + variable, all_parts), variable + " is not set");
    const ErrorOr<host::FileStatus> found = host::status_at(*drive);
    if (!found || found->kind != host::FileKind::kFolder) {
      const std::string why = found                                   ? ", which is not a folder"
                              : found.error().number == kFileNotFound ? ", which does not exist"
                                                                      : ": " + found.error().reason;
      return mapping_error(kPathNotFound, dos_path, joined(*drive, all_parts), variable + " names " + *drive + why);
    }
    base = *drive;
  } else if (start == "\\") {
    base = "/";
  }
  // The folders entered so far, as the disk spells them; folder_of joins them to `base`.
  std::vector<std::string> names;
  auto folder_of = [&] {
    std::filesystem::path folder = base;
    for (const std::string& name : names) folder /= name;
    return folder;
  };
  for (std::size_t i = 0; i < folder_count; ++i) {
    const std::string_view part = all_parts[i];
    if (part == "..") {
      // ".." takes back the last folder entered, by name and without asking the host, so behind a
      // link it leads to the folder that holds the link. With nothing to take back, a relative
      // path collects it: ..\..\A gives .., .., A, while C:\..\A gives just A.
      if (!names.empty() && names.back() != "..")
        names.pop_back();
      else if (may_climb)
        names.emplace_back("..");
      continue;
    }
    const std::filesystem::path folder = folder_of();
    // Where the path led, for a failure from here on.
    auto failed = [&](int number, std::string reason) {
      return mapping_error(number, dos_path, joined(folder, all_parts.subspan(i)), std::move(reason));
    };
    std::string name(part);
    host::FileStatus st{};
    // The spelling given is tried first, and other letter cases only when it is not found. A
    // folder must exist even if the next part is "..", so C:\NONE\..\A fails when there is no
    // NONE.
    if (ErrorOr<host::FileStatus> found = host::status_at(folder / name); found) {
      st = *found;
    } else {
      Error error = found.error();
      if (error.number == kPathNotFound) return failed(kPathNotFound, shown(folder) + " is not a folder");
      if (error.number != kFileNotFound) return failed(error.number, std::move(error.reason));
      std::optional<std::string> on_disk = match_case(folder, name, st);
      if (!on_disk) return failed(kPathNotFound, "the folder " + shown(folder / name) + " does not exist");
      name = std::move(*on_disk);
    }
    // `st` comes from the direct look or from match_case, so a file found under another letter
    // case is refused here as well.
    if (st.kind != host::FileKind::kFolder)
      return mapping_error(kPathNotFound, dos_path, joined(folder / name, all_parts.subspan(i + 1)),
                           shown(folder / name) + " is a file, not a folder");
    names.push_back(std::move(name));
  }
  return folder_of();
}

ErrorOr<DosPaths::Located> DosPaths::locate_in(std::string_view dos_path, const Folder& in, const std::string& name) {
  const std::filesystem::path& folder = in.host;
  // A folder listed before names the file from its listing, when the name
  // has only one spelling there.
  if (std::optional<std::string> spelled = only_spelling(in.listing_key, name)) {
    std::filesystem::path path = folder / *spelled;
    // The listing may be older than the folder, so the file is looked at before the name is
    // believed. When it is gone, the search goes on below with the name as given.
    if (ErrorOr<host::FileStatus> found = host::status_at(path)) return Located{std::move(path), true, *found};
  }
  std::filesystem::path path = folder / name;
  ErrorOr<host::FileStatus> found = host::status_at(path);
  if (found) return Located{std::move(path), true, *found};
  Error error = found.error();
  if (error.number == kPathNotFound)
    return mapping_error(kPathNotFound, dos_path, path, shown(folder) + " is not a folder");
  // Only a missing file leads on to the search in other letter cases; with any other error the
  // name may well exist, and it must not be reported as new.
  if (error.number != kFileNotFound) return mapping_error(error.number, dos_path, path, std::move(error.reason));
  host::FileStatus st{};
  if (std::optional<std::string> on_disk = match_case(folder, name, st)) return Located{folder / *on_disk, true, st};
  // A new file, kept under the name as given.
  return Located{std::move(path), false, {}};
}

DosPaths::Located DosPaths::located(std::filesystem::path path) {
  // Any failure to look at the path gives exists = false, not only a missing file.
  ErrorOr<host::FileStatus> found = host::status_at(path);
  return Located{std::move(path), found.ok(), found ? *found : host::FileStatus{}};
}

// Answers only from a listing already made and never reads the folder. It gives nothing when two
// names differ only in case, because the choice then depends on the spelling asked for.
std::optional<std::string> DosPaths::only_spelling(const std::string& listing, std::string_view name) {
  auto listed = listings_.find(listing);
  if (listed == listings_.end()) return std::nullopt;
  auto it = listed->second.find(upper(name));
  if (it == listed->second.end() || it->second.spellings != 1) return std::nullopt;
  return it->second.name;
}

std::optional<std::string> DosPaths::match_case(const std::filesystem::path& folder, const std::string& name,
                                                host::FileStatus& st) {
  const std::string wanted = upper(name);
  for (int pass = 0; pass < 2; ++pass) {
    const Listing& names = listing(folder);
    auto it = names.find(wanted);
    // The callers have already looked for `name` itself without finding it, so a listing that
    // offers the same spelling is no help.
    if (it != names.end() && it->second.name != name) {
      if (ErrorOr<host::FileStatus> found = host::status_at(folder / it->second.name)) {
        st = *found;
        return it->second.name;
      }
    }
    // The second pass runs only when the folder was not clearly older than its listing. An equal
    // time counts as changed, at the cost of one more listing, so that a file added in the same
    // instant is not missed.
    if (pass == 0) {
      // A miss in a folder changed since it was listed: list it again.
      if (modified(folder) < listed_at_[listing_key(folder)]) break;
      forget(folder);
    }
  }
  return std::nullopt;
}

// The reference points into listings_ and is good until forget erases the entry, which is why
// match_case fetches it anew in each pass.
const DosPaths::Listing& DosPaths::listing(const std::filesystem::path& folder) {
  std::string key = listing_key(folder);
  auto found = listings_.find(key);
  if (found != listings_.end()) return found->second;

  // Taken first, so that a change during the listing counts as later.
  listed_at_[key] = host::now();
  Listing names;
  host::list_folder(listable(folder), [&](std::string_view name) {
    // Of names that differ only in case, the smallest wins, whatever the
    // order of the listing.
    auto [it, added] = names.try_emplace(upper(name), Spelling{std::string(name), 1});
    if (added) return;
    // Menu followed by MENU leaves one entry under MENU with spellings = 2 and the name MENU, as
    // 'E' sorts before 'e'. only_spelling then passes it over, while match_case still uses it.
    ++it->second.spellings;
    if (name < it->second.name) it->second.name = name;
  });
  return listings_.emplace(std::move(key), std::move(names)).first->second;
}

// nullopt means that a regular file is there. A folder or a device counts as no file, and an error
// in the path itself is returned as resolve gave it.
std::optional<Error> no_file_at(DosPaths& paths, std::string_view dos_path) {
  ErrorOr<std::filesystem::path> host = paths.resolve(dos_path);
  if (!host) return host.error();
  if (ErrorOr<host::FileStatus> found = host::status_at(*host); found && found->kind == host::FileKind::kRegular)
    return std::nullopt;
  std::error_code ec;
  return file_not_found().about(FileOperation::kNone, dos_path, std::filesystem::absolute(*host, ec).string());
}

// Listing and time go together, as match_case compares one against the other. The resolved folders
// in folders_ and folders_as_written_ stay, so only the names inside the folder are read again.
void DosPaths::forget(const std::filesystem::path& folder) {
  std::string key = listing_key(folder);
  listings_.erase(key);
  listed_at_.erase(key);
}

}  // namespace kesto
