#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>

#include "shared/files/host_io.h"
#include "shared/files/last_error.h"
#include "shared/files/read_through.h"

namespace kesto {

ErrorOr<UniqueFd> open_read_through(const std::filesystem::path& path) {
  UniqueFd fd = KESTO_TRY(host_io::open_file(path, O_RDONLY, host_io::Sharing::kRead));
  // Only a console answers GetConsoleMode; NUL, a character device too, reads
  // as empty.
  DWORD mode = 0;
  if (::GetConsoleMode(reinterpret_cast<HANDLE>(::_get_osfhandle(fd.get())), &mode))
    return Error{kPathFileAccessError}.about(FileOperation::kOpen, path.string());
  return fd;
}

ErrorOr<std::size_t> read_next(int fd, std::span<char> out) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return Error{kBadFileNumber};
  DWORD got = 0;
  const auto wanted = static_cast<DWORD>(std::min<std::size_t>(out.size(), 1u << 30));
  if (!::ReadFile(handle, out.data(), wanted, &got, nullptr)) {
    if (::GetLastError() == ERROR_BROKEN_PIPE || ::GetLastError() == ERROR_HANDLE_EOF) return std::size_t{0};
    return last_error();
  }
  return std::size_t{got};
}

}  // namespace kesto
