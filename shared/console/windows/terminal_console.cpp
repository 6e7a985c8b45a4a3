/*
 * Opens the full-screen console only when output is a console; redirected input is replaced by the
 * console's own if the caller allows it.
 */
#include <windows.h>

#include "shared/console/console.h"
#include "shared/console/windows/windows_console_backend.h"

namespace kesto {

std::unique_ptr<Console> open_terminal_console(KeysFrom keys) {
  HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (output == nullptr || output == INVALID_HANDLE_VALUE || !::GetConsoleMode(output, &mode)) return nullptr;
  bool own_input = false;
  // GetConsoleMode fails on a file or pipe, which is how redirection shows.
  if (input == nullptr || input == INVALID_HANDLE_VALUE || !::GetConsoleMode(input, &mode)) {
    if (keys != KeysFrom::kTerminalWhenPiped) return nullptr;
    // The console's own input, open while the console is.
    input = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE) return nullptr;
    own_input = true;
  }
  if (auto backend = WindowsConsoleBackend::open(input, output, own_input))
    return std::make_unique<Console>(std::move(backend));
  // An opened backend closes this handle in its destructor; after a failed open it is still ours.
  if (own_input) ::CloseHandle(input);
  return nullptr;
}

}  // namespace kesto
