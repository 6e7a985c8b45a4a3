#include "shared/files/host_calls.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "shared/files/windows/win32.h"

namespace kesto {
namespace host {
namespace {

using win32::handle_of;
using win32::last_error;

// The suite's files are shared with the BBS's nodes and DOS programs, as a
// DOS open that denies nobody: only a program that opened the file denying
// our access makes our open fail, with a sharing violation. A rename over
// a file we hold open for reading stays possible, as on Linux.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Each read or write call moves at most this much.
constexpr std::size_t kMostPerCall = 1u << 30;

DWORD access_for(int flags) {
  const int mode = flags & (O_WRONLY | O_RDWR);
  if (mode == O_RDWR) return GENERIC_READ | GENERIC_WRITE;
  if (mode == O_WRONLY) return GENERIC_WRITE;
  return GENERIC_READ;
}

ErrorOr<UniqueFd> create(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  HANDLE handle = ::CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  return win32::own(handle);
}

ErrorOr<FileStatus> status_of_handle(HANDLE handle) {
  // FILE_TYPE_UNKNOWN is an error only when the call says so.
  ::SetLastError(NO_ERROR);
  switch (::GetFileType(handle)) {
    case FILE_TYPE_CHAR: return FileStatus{{}, 0, FileKind::kCharDevice};
    case FILE_TYPE_PIPE: return FileStatus{{}, 0, FileKind::kFifo};
    case FILE_TYPE_DISK: break;
    default:
      if (::GetLastError() != NO_ERROR) return last_error();
      return FileStatus{};
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) return last_error();
  const bool folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return FileStatus{{info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow},
                    (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
                    folder ? FileKind::kFolder : FileKind::kRegular};
}

// "\\?\C:\x" and "\\?\UNC\server\x" as Windows programs write them.
std::filesystem::path without_prefix(std::wstring path) {
  if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
  if (path.starts_with(L"\\\\?\\")) return path.substr(4);
  return path;
}

// The narrow text that a path is made of to lead to `wide`: the suite's
// paths are bytes, which the library takes one character each, while it
// gives a path's own text back in UTF-8. nullopt for a name that no text
// leads to.
std::optional<std::string> narrow_spelling(std::wstring_view wide) {
  std::string bytes;
  for (wchar_t c : wide) {
    if (c > 0xFF) {
      bytes.clear();
      break;
    }
    bytes += static_cast<char>(c);
  }
  if (!bytes.empty() && std::filesystem::path(bytes).native() == wide) return bytes;
  try {
    std::string utf8 = std::filesystem::path(wide).string();
    if (std::filesystem::path(utf8).native() == wide) return utf8;
  } catch (const std::system_error&) {
  }
  return std::nullopt;
}

// Codes and classes newer than the headers' default Windows version.
constexpr DWORD kDirectoryNotSupported = 336;  // ERROR_DIRECTORY_NOT_SUPPORTED
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// The last error of a call on `path`; a folder, which Windows refuses as
// access denied, is one of the suite's path/file access errors.
Error refusal_at(const std::filesystem::path& path) {
  const DWORD code = ::GetLastError();
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return error_from_windows(kDirectoryNotSupported);
  return error_from_windows(code);
}

// Whether a file that a rename may not replace is held open by another
// program rather than kept from us: its name could be removed (no
// permission or read-only attribute stands in the way), or an open of
// another program denies that.
bool held_open(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return false;
  HANDLE file =
      ::CreateFileW(path.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
  ::CloseHandle(file);
  return true;
}

// A rename over `to` that other programs hold open (sharing its deletion,
// as the suite's own opens do): they keep the old file, as on Linux. Only
// Windows 10 1607 on, on NTFS, has it; false where it did not rename, and
// MoveFileExW (which refuses a file held open) is left to try. The file is
// flushed after the rename, as MOVEFILE_WRITE_THROUGH would.
bool rename_over_open_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  constexpr DWORD kReplaceIfExists = 0x1;
  constexpr DWORD kPosixSemantics = 0x2;
  std::error_code ec;
  const std::wstring target = std::filesystem::absolute(to, ec).native();
  if (ec) return false;
  HANDLE file = ::CreateFileW(from.c_str(), DELETE | SYNCHRONIZE | GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::size_t bytes = target.size() * sizeof(wchar_t);
  std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + bytes);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->Flags = kReplaceIfExists | kPosixSemantics;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(bytes);
  std::memcpy(info->FileName, target.data(), bytes);
  const bool renamed =
      ::SetFileInformationByHandle(file, kFileRenameInfoEx, info, static_cast<DWORD>(buffer.size())) != FALSE;
  if (renamed) (void)::FlushFileBuffers(file);
  ::CloseHandle(file);
  return renamed;
}

}  // namespace

ErrorOr<UniqueFd> open(const std::filesystem::path& path, int flags, host_io::Sharing sharing) {
  // Read and write access for kReadWrite, whatever the flags: a program
  // that denies either holds the file against it.
  const DWORD access = sharing == host_io::Sharing::kReadWrite ? GENERIC_READ | GENERIC_WRITE : access_for(flags);
  // Folders open too (and are refused by the caller as on Linux).
  return create(path, access, kShareAll, (flags & O_CREAT) != 0 ? OPEN_ALWAYS : OPEN_EXISTING,
                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS);
}

// The open's own share mode holds the file for as long as it is open.
Status hold_share(int, host_io::Sharing) { return {}; }

ErrorOr<UniqueFd> create_new(const std::filesystem::path& path, int flags, bool* taken) {
  // CREATE_NEW fails on any name there already, a link included; the
  // reparse point flag keeps a link made meanwhile from being followed.
  // Sharing deletion, the name can be removed while the file is open, as on
  // Linux: a program's Ctrl+C handler removes its scratch file so.
  HANDLE handle = ::CreateFileW(path.c_str(), access_for(flags), FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle != INVALID_HANDLE_VALUE) return win32::own(handle);
  const DWORD code = ::GetLastError();
  if (taken != nullptr) *taken = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
  return error_from_windows(code);
}

ErrorOr<UniqueFd> open_straight(const std::filesystem::path& path) {
  return create(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0);
}

Status write_straight(int fd, std::string_view bytes) { return host_io::write_all(fd, bytes.data(), bytes.size()); }

ErrorOr<std::size_t> read_at(int fd, std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    OVERLAPPED place = win32::at_offset(offset + done);
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(std::min(out.size() - done, kMostPerCall));
    if (!::ReadFile(handle_of(fd), out.data() + done, wanted, &got, &place)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      return last_error();
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

ErrorOr<std::size_t> write_at(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    OVERLAPPED place = win32::at_offset(offset + done);
    DWORD put = 0;
    const auto size = static_cast<DWORD>(std::min(bytes.size() - done, kMostPerCall));
    if (!::WriteFile(handle_of(fd), bytes.data() + done, size, &put, &place)) {
      if (done > 0) break;
      return last_error();
    }
    if (put == 0) break;
    done += put;
  }
  return done;
}

ErrorOr<std::size_t> read(int fd, std::span<char> out) {
  DWORD got = 0;
  const auto wanted = static_cast<DWORD>(std::min(out.size(), kMostPerCall));
  if (!::ReadFile(handle_of(fd), out.data(), wanted, &got, nullptr)) {
    // The writer of a pipe has closed it: the input ends.
    if (::GetLastError() == ERROR_BROKEN_PIPE || ::GetLastError() == ERROR_HANDLE_EOF) return std::size_t{0};
    return last_error();
  }
  return std::size_t{got};
}

Status set_length(int fd, std::uint64_t length) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
  if (!::SetFileInformationByHandle(handle_of(fd), FileEndOfFileInfo, &end, sizeof end)) return last_error();
  return {};
}

ErrorOr<FileStatus> status_of(int fd) { return status_of_handle(handle_of(fd)); }

ErrorOr<FileStatus> status_at(const std::filesystem::path& path) {
  // Attributes only: no share mode of another program stands in the way.
  HANDLE handle = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  ErrorOr<FileStatus> status = status_of_handle(handle);
  ::CloseHandle(handle);
  return status;
}

std::optional<FileTime> modified(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  const std::uint64_t ticks = win32::ticks_of(data.ftLastWriteTime);
  return FileTime{static_cast<std::int64_t>(ticks / 10'000'000), static_cast<std::int64_t>(ticks % 10'000'000) * 100};
}

FileTime now() {
  FILETIME time{};
  ::GetSystemTimeAsFileTime(&time);
  const std::uint64_t ticks = win32::ticks_of(time);
  return FileTime{static_cast<std::int64_t>(ticks / 10'000'000), static_cast<std::int64_t>(ticks % 10'000'000) * 100};
}

ErrorOr<std::filesystem::path> link_target(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  // Where the link leads, as the system finds it; a link to a file not there
  // has no final path to ask for, and is refused rather than replaced.
  HANDLE handle = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) return error_from_windows(code);
    Error error{kPathFileAccessError};
    error.reason = "a link to a file that is not there";
    return error;
  }
  std::vector<wchar_t> final_path(MAX_PATH);
  DWORD length = 0;
  for (;;) {
    length = ::GetFinalPathNameByHandleW(handle, final_path.data(), static_cast<DWORD>(final_path.size()),
                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length < final_path.size()) break;
    final_path.resize(length + 1);
  }
  const Error failed = last_error();
  ::CloseHandle(handle);
  if (length == 0) return failed;
  return without_prefix(std::wstring(final_path.data(), length));
}

std::filesystem::path spelled(const std::filesystem::path& path) {
  std::filesystem::path result = path.root_path();
  for (const std::filesystem::path& part : path.relative_path()) {
    const std::wstring& name = part.native();
    std::filesystem::path next = result / part;
    // A search finds a name with wildcards as a pattern, and a short 8.3
    // name under its long one: only the same name in another case is taken.
    if (!name.empty() && name != L"." && name != L".." && name.find_first_of(L"*?") == std::wstring::npos) {
      WIN32_FIND_DATAW found{};
      HANDLE search = ::FindFirstFileExW(next.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
      if (search != INVALID_HANDLE_VALUE) {
        ::FindClose(search);
        if (::CompareStringOrdinal(found.cFileName, -1, name.c_str(), -1, TRUE) == CSTR_EQUAL)
          next = result / found.cFileName;
      }
    }
    result = std::move(next);
  }
  return result;
}

Status remove(const std::filesystem::path& path) {
  if (!::DeleteFileW(path.c_str())) return refusal_at(path);
  return {};
}

Status rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (rename_over_open_file(from, to)) return {};
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
  const Error refused = refusal_at(to);
  return refused.number == kPermissionDenied && held_open(to) ? Error::share() : refused;
}

// MOVEFILE_WRITE_THROUGH and CreateHardLinkW return once the change is on
// the disk.
Status sync_folder(const std::filesystem::path&) { return {}; }

Status hard_link(const std::filesystem::path& from, const std::filesystem::path& to, bool* unsupported) {
  if (::CreateHardLinkW(to.c_str(), from.c_str(), nullptr)) return {};
  const DWORD code = ::GetLastError();
  // FAT and some network shares have no hard links.
  *unsupported = code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SAME_DEVICE ||
                 code == ERROR_TOO_MANY_LINKS;
  return error_from_windows(code);
}

// A new file takes the permissions its folder passes on, as the old one did;
// a read-only old file is not replaced at all (MoveFileExW refuses it).
Status keep_permissions(int, const std::filesystem::path&) { return {}; }

std::optional<std::string> environment(const std::string& name) {
  const std::wstring wide_name = std::filesystem::path(name).native();
  std::vector<wchar_t> value(256);
  for (;;) {
    // An empty variable also gives 0, and leaves the last error as it was.
    ::SetLastError(NO_ERROR);
    const DWORD length = ::GetEnvironmentVariableW(wide_name.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) return ::GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::string>("");
    if (length < value.size()) return narrow_spelling(std::wstring_view(value.data(), length));
    value.resize(length);
  }
}

void list_folder(const std::filesystem::path& folder, const std::function<void(std::string_view)>& entry) {
  WIN32_FIND_DATAW found{};
  HANDLE search =
      ::FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    // A name without a narrow spelling cannot be named by a DOS path.
    if (std::optional<std::string> narrow = narrow_spelling(name)) entry(*narrow);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

std::uint64_t process_id() { return ::GetCurrentProcessId(); }

bool process_ended(std::uint64_t id) {
  if (id == 0 || id > MAXDWORD) return false;
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  ::CloseHandle(process);
  return ended;
}

std::optional<ErrorOr<UniqueFd>> create_unnamed(const std::filesystem::path&) { return std::nullopt; }

Status name_unnamed(int, const std::filesystem::path&, bool* taken) {
  *taken = false;
  return Error{kIllegalArgument};
}

}  // namespace host

namespace host_io {

Status write_all(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    DWORD put = 0;
    if (!::WriteFile(win32::handle_of(fd), bytes, static_cast<DWORD>(std::min(size, host::kMostPerCall)), &put,
                     nullptr))
      return win32::last_error();
    if (put == 0) return Error{kDiskFull};
    bytes += put;
    size -= put;
  }
  return {};
}

// Pipes and devices have nothing to flush (a pipe's flush would wait for
// its reader).
Status sync(int fd) {
  HANDLE handle = win32::handle_of(fd);
  if (::GetFileType(handle) != FILE_TYPE_DISK || ::FlushFileBuffers(handle)) return {};
  const DWORD code = ::GetLastError();
  if (code == ERROR_INVALID_FUNCTION || code == ERROR_ACCESS_DENIED) return {};
  return error_from_windows(code);
}

}  // namespace host_io
}  // namespace kesto
