#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <string>

#include "shared/files/last_error.h"

namespace kesto {
namespace {

Error number_for(DWORD code) {
  switch (code) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return Error::share();
    case ERROR_INVALID_HANDLE: return {kBadFileNumber};
    case ERROR_FILE_NOT_FOUND: return {kFileNotFound};
    case ERROR_PATH_NOT_FOUND: return {kPathNotFound};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return {kDiskFull};
    case ERROR_HANDLE_EOF: return {kInputPastEnd};
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return {kBadFileName};
    case ERROR_TOO_MANY_OPEN_FILES: return {kTooManyFiles};
    case ERROR_BAD_NETPATH:
    case ERROR_DEV_NOT_EXIST: return {kDeviceUnavailable};
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return {kPermissionDenied};
    case ERROR_NOT_READY: return {kDiskNotReady};
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND: return {kDiskMediaError};
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return {kOutOfMemory};
    default: return {kDeviceIoError};
  }
}

// The system's message for `code` in UTF-8, without its line end.
std::string words_for(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string words;
  if (length > 0) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    words.resize(static_cast<std::size_t>(size));
    ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), words.data(), size, nullptr, nullptr);
  }
  ::LocalFree(text);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ')) words.pop_back();
  if (words.empty()) words = "Windows error " + std::to_string(code);
  return words;
}

}  // namespace

Error last_error() {
  const DWORD code = ::GetLastError();
  Error error = number_for(code);
  error.reason = words_for(code);
  return error;
}

}  // namespace kesto
