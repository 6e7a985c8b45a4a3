#include "shared/console/console_io.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace kesto::console_io {
namespace {

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

DWORD file_type(int fd) {
  HANDLE h = handle_of(fd);
  return h == INVALID_HANDLE_VALUE ? FILE_TYPE_UNKNOWN : ::GetFileType(h);
}

}  // namespace

// A pipe write of up to this many bytes goes in whole while the pipe's
// buffer (4 KiB or more, as the starter makes it) has room.
const std::size_t kWholePipeWrite = 512;

std::string program_name() {
  wchar_t module[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return "kesto";
  const std::u8string name = std::filesystem::path(module, module + length).stem().u8string();
  return std::string(name.begin(), name.end());
}

std::size_t read_some(int fd, char* buffer, std::size_t size) {
  DWORD got = 0;
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20));
  // A pipe whose writer closed it ends the input as the end of a file does.
  if (!::ReadFile(handle_of(fd), buffer, wanted, &got, nullptr)) return 0;
  return got;
}

namespace {

// The log is UTF-8; the console shows it whatever its code page when it
// gets the text as UTF-16.
bool write_to_console(HANDLE console, std::string_view utf8) {
  if (utf8.empty()) return true;
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (length <= 0) return false;
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  DWORD written = 0;
  return ::WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

}  // namespace

bool write_all(int fd, std::string_view bytes, bool /*reader_may_go*/) {
  // A pipe whose reader went away fails the write; no signal ends the process.
  HANDLE h = handle_of(fd);
  DWORD console_mode = 0;
  if (::GetConsoleMode(h, &console_mode)) return write_to_console(h, bytes);
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    if (!::WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool is_pipe(int fd) { return file_type(fd) == FILE_TYPE_PIPE; }

bool can_seek(int fd) { return file_type(fd) == FILE_TYPE_DISK; }

bool seek_back(int fd, std::size_t bytes) {
  if (!can_seek(fd)) return false;
  LARGE_INTEGER move;
  move.QuadPart = -static_cast<LONGLONG>(bytes);
  return ::SetFilePointerEx(handle_of(fd), move, nullptr, FILE_CURRENT) != 0;
}

bool same_open_file(int a, int b) {
  HANDLE ha = handle_of(a), hb = handle_of(b);
  if (ha == INVALID_HANDLE_VALUE || hb == INVALID_HANDLE_VALUE) return false;
  if (ha == hb) return true;
  // Only files on disk have an identity to compare; two pipes would all look alike.
  if (::GetFileType(ha) != FILE_TYPE_DISK || ::GetFileType(hb) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION ia, ib;
  return ::GetFileInformationByHandle(ha, &ia) && ::GetFileInformationByHandle(hb, &ib) &&
         ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

int named_pipe(std::uint64_t value) {
  // The descriptor made for the handle the first time, kept for the process.
  static std::uint64_t wrapped_value = 0;
  static int wrapped = -1;
  if (wrapped >= 0) return value == wrapped_value ? wrapped : -1;
  HANDLE h = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value));
  if (value == 0 || h == INVALID_HANDLE_VALUE) return -1;
  // A number that names no handle, or one of another kind (a file, the
  // console), is never written to.
  if (::GetFileType(h) != FILE_TYPE_PIPE) return -1;
  const int fd = ::_open_osfhandle(static_cast<intptr_t>(value), 0);
  if (fd < 0) return -1;
  wrapped_value = value;
  wrapped = fd;
  return fd;
}

}  // namespace kesto::console_io
