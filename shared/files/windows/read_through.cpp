#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <utility>

#include "shared/files/host_io.h"
#include "shared/files/last_error.h"
#include "shared/files/read_through.h"

namespace kesto {

namespace {

// A descriptor of its own for the standard input handle, closed apart from it.
ErrorOr<UniqueFd> open_standard_input() {
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) return Error{kBadFileNumber};
  HANDLE own = nullptr;
  if (!::DuplicateHandle(::GetCurrentProcess(), input, ::GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS))
    return last_error();
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(own), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(own);
    return Error{kTooManyFiles};
  }
  return UniqueFd(fd);
}

}  // namespace

ErrorOr<UniqueFd> open_read_through(const std::filesystem::path& path) {
  UniqueFd fd;
  if (path == kStandardInputPath) {
    ErrorOr<UniqueFd> input = open_standard_input();
    if (!input) return input.error().about(FileOperation::kOpen, path.string());
    fd = std::move(*input);
  } else {
    fd = KESTO_TRY(host_io::open_file(path, O_RDONLY, host_io::Sharing::kRead));
  }
  // Only a console answers GetConsoleMode; NUL, a character device too, reads
  // as empty.
  DWORD mode = 0;
  if (::GetConsoleMode(reinterpret_cast<HANDLE>(::_get_osfhandle(fd.get())), &mode))
    return Error{kPathFileAccessError}.about(FileOperation::kOpen, path.string());
  return fd;
}

}  // namespace kesto
