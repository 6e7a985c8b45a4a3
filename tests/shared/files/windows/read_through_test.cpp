// A file read through once on Windows: a named pipe's bytes until its server
// closes it, standard input, NUL as an empty file, and the console refused.
#include "shared/files/read_through.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "shared/files/host_calls.h"
#include "tests/support/wine.h"

namespace kesto {
namespace {

using ::kesto::testing::under_wine;

std::string read_to_end(int fd) {
  std::string all;
  std::array<char, 3> piece{};
  for (;;) {
    ErrorOr<std::size_t> got = host::read(fd, piece);
    EXPECT_TRUE(got.ok());
    if (!got || *got == 0) return all;
    all.append(piece.data(), *got);
  }
}

TEST(ReadThrough, ANamedPipeIsReadUntilItsServerHasClosedIt) {
  const std::wstring name = L"\\\\.\\pipe\\kesto-read-through-" + std::to_wstring(::GetCurrentProcessId());
  const HANDLE server = ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096,
                                           4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE) << ::GetLastError();
  ErrorOr<UniqueFd> fd = open_read_through(name);
  ASSERT_TRUE(fd.ok()) << describe(fd.error());
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(server, "one piece\r\n", 11, &written, nullptr));
  ::CloseHandle(server);
  EXPECT_EQ(read_to_end(fd->get()), "one piece\r\n");
}

// "/dev/stdin", the name kestov reads "-" by, is the standard input handle:
// here a pipe whose writer has gone.
TEST(ReadThrough, TheStandardInputNameReadsTheStandardInputHandle) {
  HANDLE reader = nullptr, writer = nullptr;
  ASSERT_TRUE(::CreatePipe(&reader, &writer, nullptr, 0));
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(writer, "piped in\r\n", 10, &written, nullptr));
  ::CloseHandle(writer);
  const HANDLE standard_input = ::GetStdHandle(STD_INPUT_HANDLE);
  ASSERT_TRUE(::SetStdHandle(STD_INPUT_HANDLE, reader));
  ErrorOr<UniqueFd> fd = open_read_through(std::filesystem::path(kStandardInputPath));
  ::SetStdHandle(STD_INPUT_HANDLE, standard_input);
  ::CloseHandle(reader);  // the descriptor has a handle of its own
  ASSERT_TRUE(fd.ok()) << describe(fd.error());
  EXPECT_EQ(read_to_end(fd->get()), "piped in\r\n");
}

TEST(ReadThrough, NulIsAnEmptyFile) {
  ErrorOr<UniqueFd> fd = open_read_through(L"NUL");
  ASSERT_TRUE(fd.ok()) << describe(fd.error());
  EXPECT_EQ(read_to_end(fd->get()), "");
}

bool console_input_opens() {
  const HANDLE probe = ::CreateFileW(L"CONIN$", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
  DWORD mode = 0;
  const bool console = probe != INVALID_HANDLE_VALUE && ::GetConsoleMode(probe, &mode);
  if (probe != INVALID_HANDLE_VALUE) ::CloseHandle(probe);
  return console;
}

TEST(ReadThrough, TheConsoleIsRefused) {
  // A test run without a console of its own (a CI job) makes one.
  bool made = false;
  if (!console_input_opens()) {
    ::FreeConsole();
    made = ::AllocConsole();
  }
  const bool console = console_input_opens();
  ErrorOr<UniqueFd> fd = open_read_through(L"CONIN$");
  if (made) ::FreeConsole();
  if (!console && under_wine())
    GTEST_SKIP() << "Wine's console, with no display to show it, opens as CONIN$ but answers no GetConsoleMode";
  ASSERT_TRUE(console) << "no console: " << ::GetLastError();
  ASSERT_FALSE(fd.ok());
  EXPECT_EQ(fd.error().number, kPathFileAccessError);
}

}  // namespace
}  // namespace kesto
