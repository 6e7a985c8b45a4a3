// What the file layer's Windows code shares: the Win32 API, the handle of a
// descriptor, and a handle made a descriptor.
#pragma once

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>

#include "shared/files/error.h"
#include "shared/files/unique_fd.h"

namespace kesto::win32 {

inline Error last_error() { return error_from_windows(::GetLastError()); }

inline HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// The descriptor that owns `handle` from now on: closing it closes the handle.
inline ErrorOr<UniqueFd> own(HANDLE handle) {
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    return Error{kTooManyFiles};
  }
  return UniqueFd(fd);
}

inline OVERLAPPED at_offset(std::uint64_t offset) {
  OVERLAPPED place{};
  place.Offset = static_cast<DWORD>(offset);
  place.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return place;
}

// A Win32 FILETIME (100 ns ticks since 1601) as one number.
inline std::uint64_t ticks_of(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

}  // namespace kesto::win32
