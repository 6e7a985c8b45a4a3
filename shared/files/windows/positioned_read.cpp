/*
 * Reads from a given file offset with ReadFile until the span is full or the file ends, and
 * returns the count read.
 */
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <io.h>
#include <windows.h>

#include <algorithm>

#include "shared/files/last_error.h"
#include "shared/files/positioned_read.h"

namespace kesto {

ErrorOr<std::size_t> read_at(int fd, std::uint64_t offset, std::span<std::uint8_t> out) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return Error{kBadFileNumber};
  std::size_t done = 0;
  while (done < out.size()) {
    const std::uint64_t at = offset + done;
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(at);
    position.OffsetHigh = static_cast<DWORD>(at >> 32);
    // ReadFile counts in 32 bits, so one call asks for at most 1 GiB and the loop fetches the
    // rest.
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(out.size() - done, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(handle, out.data() + done, wanted, &got, &position)) {
      // A positioned read that starts at the end fails with this code; like a read of 0 bytes, it
      // gives a short count.
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      return last_error();
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace kesto
