// The Windows console backend on a console: the cells it draws in its own
// screen buffer, the keys it reads from the console's input, the console
// given back as it was (run in a pseudo console when the test has no console
// of its own, as under CTest); the outcome line through an inheritable pipe
// handle; line mode for a program whose output is no console.
#include "shared/console/windows/windows_console_backend.h"

#define NTDDI_VERSION 0x0A000006  // CreatePseudoConsole
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "shared/console/line_backend.h"
#include "shared/console/outcome_channel.h"
#include "shared/console/scripted_console.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace kesto {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using ::kesto::testing::under_wine;

HANDLE open_console_file(const wchar_t* name) {
  return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       0, nullptr);
}

// The cells of the screen buffer the console shows now.
std::array<CHAR_INFO, kScreenRows * kScreenCols> active_cells() {
  std::array<CHAR_INFO, kScreenRows * kScreenCols> cells{};
  HANDLE active = open_console_file(L"CONOUT$");
  SMALL_RECT region{0, 0, kScreenCols - 1, kScreenRows - 1};
  ::ReadConsoleOutputW(active, cells.data(), COORD{kScreenCols, kScreenRows}, COORD{0, 0}, &region);
  ::CloseHandle(active);
  return cells;
}

COORD active_size() {
  HANDLE active = open_console_file(L"CONOUT$");
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ::GetConsoleScreenBufferInfo(active, &info);
  ::CloseHandle(active);
  return info.dwSize;
}

std::string row_text(const std::array<CHAR_INFO, kScreenRows * kScreenCols>& cells, int row) {
  std::string text;
  for (int col = 0; col < kScreenCols; ++col) {
    const WCHAR c = cells[static_cast<std::size_t>(row * kScreenCols + col)].Char.UnicodeChar;
    text += c < 128 ? static_cast<char>(c) : '#';
  }
  return text;
}

INPUT_RECORD key_record(bool down, WORD vk, WORD scan_code, WCHAR ch, DWORD control = 0) {
  INPUT_RECORD r{};
  r.EventType = KEY_EVENT;
  r.Event.KeyEvent.bKeyDown = down;
  r.Event.KeyEvent.wRepeatCount = 1;
  r.Event.KeyEvent.wVirtualKeyCode = vk;
  r.Event.KeyEvent.wVirtualScanCode = scan_code;
  r.Event.KeyEvent.uChar.UnicodeChar = ch;
  r.Event.KeyEvent.dwControlKeyState = control;
  return r;
}

// Wine opens CONIN$ now and then where there is no console, but that one
// answers no GetConsoleMode: no console either.
bool answers_as_console(HANDLE input) {
  DWORD mode = 0;
  return ::GetConsoleMode(input, &mode) != 0;
}

// The console the test runs in; none under CTest, whose pipes are the
// test's standard handles: then PseudoConsole below runs these tests.
class OwnConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    input_ = open_console_file(L"CONIN$");
    output_ = open_console_file(L"CONOUT$");
    if (input_ == INVALID_HANDLE_VALUE || output_ == INVALID_HANDLE_VALUE || !answers_as_console(input_))
      GTEST_SKIP() << "no console: WindowsConsole.BackendTestsPassInAPseudoConsole runs these in one";
    ::FlushConsoleInputBuffer(input_);
  }
  void TearDown() override {
    if (input_ != INVALID_HANDLE_VALUE) ::CloseHandle(input_);
    if (output_ != INVALID_HANDLE_VALUE) ::CloseHandle(output_);
  }

  std::unique_ptr<Console> open() {
    auto backend = WindowsConsoleBackend::open(input_, output_, false);
    return backend ? std::make_unique<Console>(std::move(backend)) : nullptr;
  }

  HANDLE input_ = INVALID_HANDLE_VALUE, output_ = INVALID_HANDLE_VALUE;
};

TEST_F(OwnConsole, DrawsThePcAttributesInABufferOfItsOwnAndGivesTheConsoleBack) {
  const COORD size_before = active_size();
  DWORD mode_before = 0;
  ::GetConsoleMode(input_, &mode_before);
  auto console = open();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(WindowsConsoleBackend::open(input_, output_, false), nullptr);  // one at a time
  console->put(1, 1, Color{14, 1}, "\x10 Hi \x82");
  console->put(3, 5, Color{28, 4}, "BLINK");
  console->put(4, 1, Color{6, 3}, "\xDA\xC4\xBF");
  console->present();

  const COORD size = active_size();
  EXPECT_EQ(size.X, kScreenCols);
  EXPECT_EQ(size.Y, kScreenRows);
  DWORD raw_mode = 0;
  ::GetConsoleMode(input_, &raw_mode);
  EXPECT_EQ(raw_mode & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0u);
  EXPECT_NE(raw_mode & ENABLE_PROCESSED_INPUT, 0u);  // Ctrl+C still signals
  auto cells = active_cells();
  EXPECT_EQ(cells[0].Char.UnicodeChar, 0x25BA);  // ►
  EXPECT_EQ(cells[0].Attributes & 0xFF, 0x1E);
  EXPECT_EQ(cells[5].Char.UnicodeChar, 0x00E9);  // é
  // Blinking light red on red: the console has no blink, the PC attribute
  // byte reads as a bright background.
  EXPECT_EQ(cells[2 * kScreenCols + 4].Char.UnicodeChar, L'B');
  EXPECT_EQ(cells[2 * kScreenCols + 4].Attributes & 0xFF, 0xCC);
  EXPECT_EQ(cells[3 * kScreenCols].Char.UnicodeChar, 0x250C);  // ┌
  EXPECT_EQ(cells[3 * kScreenCols].Attributes & 0xFF, 0x36);

  console.reset();
  const COORD size_after = active_size();
  EXPECT_EQ(size_after.X, size_before.X);
  EXPECT_EQ(size_after.Y, size_before.Y);
  DWORD mode_after = 0;
  ::GetConsoleMode(input_, &mode_after);
  EXPECT_EQ(mode_after, mode_before);
  // The buffer it found, with the last screen's text written into it.
  const auto found = active_cells();
  EXPECT_NE(found[2 * kScreenCols + 4].Attributes & 0xFF, 0xCC);
  std::vector<std::string> rows;
  for (int row = 0; row < kScreenRows; ++row) rows.push_back(row_text(found, row));
  EXPECT_THAT(rows, ::testing::Contains(HasSubstr("# Hi #"))) << "rows of the found buffer";
  EXPECT_THAT(rows, ::testing::Contains(HasSubstr("    BLINK")));
}

// As when the menu runs another program in the same console.
TEST_F(OwnConsole, HandsTheConsoleBackWhileSuspended) {
  DWORD mode_before = 0;
  ::GetConsoleMode(input_, &mode_before);
  auto console = open();
  ASSERT_NE(console, nullptr);
  console->put(1, 1, Color{15, 5}, "KESTO");
  console->present();
  ASSERT_EQ(active_cells()[0].Attributes & 0xFF, 0x5F);
  console->suspend();
  EXPECT_NE(active_cells()[0].Attributes & 0xFF, 0x5F);  // the buffer it found
  DWORD mode = 0;
  ::GetConsoleMode(input_, &mode);
  EXPECT_EQ(mode, mode_before);  // line input and echo for the other program
  console->resume();
  const auto cells = active_cells();
  EXPECT_EQ(cells[0].Char.UnicodeChar, L'K');
  EXPECT_EQ(cells[0].Attributes & 0xFF, 0x5F);
  ::GetConsoleMode(input_, &mode);
  EXPECT_EQ(mode & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0u);
}

TEST_F(OwnConsole, ReadsKeysAsADosProgramDoes) {
  auto console = open();
  ASSERT_NE(console, nullptr);
  const INPUT_RECORD records[] = {
      key_record(true, VK_F1, 0x3B, 0),         key_record(false, VK_F1, 0x3B, 0),
      key_record(true, VK_MENU, 0x38, 0, LEFT_ALT_PRESSED),
      key_record(true, 'X', 0x2D, L'x', LEFT_ALT_PRESSED),
      key_record(false, 'X', 0x2D, L'x', LEFT_ALT_PRESSED), key_record(false, VK_MENU, 0x38, 0),
      key_record(true, VK_ESCAPE, 0x01, 0),     key_record(true, 0, 0, L'\x00E9'),
      key_record(true, VK_NEXT, 0x51, 0, ENHANCED_KEY)};
  DWORD written = 0;
  ASSERT_TRUE(::WriteConsoleInputW(input_, records, static_cast<DWORD>(std::size(records)), &written));
  EXPECT_EQ(console->wait_key(), Key::extended(scan::kF1));
  EXPECT_EQ(console->wait_key(), Key::extended(scan::kAltX));
  EXPECT_EQ(console->poll_key(), Key::plain(keys::kEsc));
  EXPECT_TRUE(console->wait_seconds(5));  // é ends the wait and is used up
  EXPECT_EQ(console->wait_key(), Key::extended(scan::kPgDn));
  EXPECT_EQ(console->poll_key(), std::nullopt);
  EXPECT_FALSE(console->wait_seconds(0.01));
}

// Reads a pipe to its end in a thread of its own, so that its writer never waits.
class PipeDrain {
 public:
  explicit PipeDrain(HANDLE pipe)
      : thread_([this, pipe] {
          char buffer[4096];
          DWORD got = 0;
          while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes_.append(buffer, got);
        }) {}
  // Once the pipe's writers have all closed it.
  const std::string& bytes() {
    if (thread_.joinable()) thread_.join();
    return bytes_;
  }

 private:
  std::string bytes_;
  std::thread thread_;
};

// Without a console of its own (Wine gives none to a process without a
// terminal or a display), this test program runs its OwnConsole tests in a
// pseudo console, as Windows Terminal runs a program.
TEST(WindowsConsole, BackendTestsPassInAPseudoConsole) {
  HANDLE probe = open_console_file(L"CONIN$");
  const bool has_console = probe != INVALID_HANDLE_VALUE && answers_as_console(probe);
  if (probe != INVALID_HANDLE_VALUE) ::CloseHandle(probe);
  if (has_console) GTEST_SKIP() << "the test has a console: the OwnConsole tests run in it";
  HANDLE keys_read = nullptr, keys_write = nullptr, screen_read = nullptr, screen_write = nullptr;
  ASSERT_TRUE(::CreatePipe(&keys_read, &keys_write, nullptr, 0));
  ASSERT_TRUE(::CreatePipe(&screen_read, &screen_write, nullptr, 0));
  HPCON pseudo_console = nullptr;
  const HRESULT made = ::CreatePseudoConsole(COORD{100, 30}, keys_read, screen_write, 0, &pseudo_console);
  if (made != S_OK && under_wine()) GTEST_SKIP() << "this Wine makes no pseudo console: " << made;
  ASSERT_EQ(made, S_OK);
  ::CloseHandle(keys_read);
  ::CloseHandle(screen_write);
  PipeDrain screen(screen_read);

  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE report_read = nullptr, report_write = nullptr;
  ASSERT_TRUE(::CreatePipe(&report_read, &report_write, &inherited, 0));
  ::SetHandleInformation(report_read, HANDLE_FLAG_INHERIT, 0);
  PipeDrain report(report_read);

  SIZE_T size = 0;
  ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> list_bytes(size);
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_bytes.data());
  ASSERT_TRUE(::InitializeProcThreadAttributeList(attributes, 1, 0, &size));
  ASSERT_TRUE(::UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, pseudo_console,
                                          sizeof pseudo_console, nullptr, nullptr));
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdOutput = report_write;
  startup.StartupInfo.hStdError = report_write;
  startup.lpAttributeList = attributes;
  wchar_t self[MAX_PATH];
  ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=OwnConsole.*";
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, EXTENDED_STARTUPINFO_PRESENT, nullptr,
                               nullptr, &startup.StartupInfo, &process));
  ::CloseHandle(report_write);
  const DWORD waited = ::WaitForSingleObject(process.hProcess, 120000);
  DWORD status = 1;
  ::GetExitCodeProcess(process.hProcess, &status);
  if (waited != WAIT_OBJECT_0) ::TerminateProcess(process.hProcess, 1);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  ::ClosePseudoConsole(pseudo_console);
  ::CloseHandle(keys_write);
  ::DeleteProcThreadAttributeList(attributes);
  const std::string& output = report.bytes();
  screen.bytes();
  EXPECT_EQ(waited, WAIT_OBJECT_0);
  EXPECT_EQ(status, 0u) << output;
  EXPECT_THAT(output, HasSubstr("[  PASSED  ] 3 tests.")) << output;
}

// KESTO_OUTCOME_FD set for one test.
struct ChannelVariable {
  explicit ChannelVariable(std::uintptr_t value) {
    ::_putenv_s(kOutcomeChannelVariable, std::to_string(value).c_str());
  }
  ~ChannelVariable() { ::_putenv_s(kOutcomeChannelVariable, ""); }
};

std::string read_pipe(HANDLE pipe) {
  DWORD available = 0;
  std::string bytes;
  while (::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char buffer[512];
    DWORD got = 0;
    if (!::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) || got == 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

TEST(WindowsOutcomeChannel, GoesThroughTheNamedPipeHandleAndNeverIntoAFile) {
  testing::TempDir dir;
  dir.write("KESTO.CFG", "settings");
  HANDLE file = ::CreateFileW(L"KESTO.CFG", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    ChannelVariable variable(reinterpret_cast<std::uintptr_t>(file));
    send_outcome("kestoc: quit without saving");
  }
  ::CloseHandle(file);
  EXPECT_EQ(dir.read("KESTO.CFG"), "settings");

  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  ASSERT_TRUE(::CreatePipe(&read_end, &write_end, &inherited, 0));
  {
    ChannelVariable variable(reinterpret_cast<std::uintptr_t>(write_end));
    {
      ScriptedConsole console;
      console.set_outcome("kestou: first");
      console.set_outcome("kestou: KESTO.DAT updated (2 conferences)");
      EXPECT_EQ(read_pipe(read_end), "");  // nothing before the end
    }
    EXPECT_EQ(read_pipe(read_end), "kestou: KESTO.DAT updated (2 conferences)\n");
  }
  ::CloseHandle(read_end);  // the write end is the process's descriptor now
}

// The demo program with its standard input and output redirected to files,
// started as the menu starts a program.
TEST(WindowsLineMode, AProgramWhoseOutputIsNoConsoleLogsItsScreen) {
  testing::TempDir dir;
  dir.write("in", "ab");
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE in = ::CreateFileW(L"in", GENERIC_READ, FILE_SHARE_READ, &inherited, OPEN_EXISTING, 0, nullptr);
  HANDLE out = ::CreateFileW(L"out", GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(in, INVALID_HANDLE_VALUE);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = out;
  std::wstring command = (std::filesystem::path(KESTO_TOOL_DIR) / "kesto_console_demo.exe").wstring();
  command = L"\"" + command + L"\"";
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
      << ::GetLastError();
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(in);
  ::CloseHandle(out);
  EXPECT_EQ(status, 3u);  // the end of its input
  const std::string log = dir.read("out");
  EXPECT_THAT(log, Not(HasSubstr("\x1b")));
  EXPECT_THAT(log, HasSubstr("\xe2\x94\x82 \xe2\x96\xba Hi \xc3\xa9 \xe2\x94\x82\n"));  // "│ ► Hi é │", no CR
  EXPECT_THAT(log, HasSubstr("key 97\nkey 98\n"));
  EXPECT_EQ(log.rfind("kesto_console_demo ", 0), 0u) << log;
}

// A pipe's two ends as descriptors, as a program's standard handles are.
struct Pipe {
  Pipe() {
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!::CreatePipe(&read_end, &write_end, nullptr, 0)) return;
    read_fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(read_end), _O_RDONLY);
    write_fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(write_end), 0);
  }
  ~Pipe() {
    if (read_fd >= 0) ::_close(read_fd);
    if (write_fd >= 0) ::_close(write_fd);
  }
  int read_fd = -1, write_fd = -1;
};

// A pipe cannot give keys back: only the keys used are taken from it.
TEST(WindowsLineMode, KeysNotUsedStayInThePipeForTheNextProgram) {
  Pipe keys, log;
  ASSERT_GE(keys.read_fd, 0);
  ASSERT_EQ(::_write(keys.write_fd, "a\r\n\xc3\xa9" "bc", 7), 7);
  PipeDrain log_bytes(reinterpret_cast<HANDLE>(::_get_osfhandle(log.read_fd)));
  {
    Console console(std::make_unique<LineBackend>(keys.read_fd, log.write_fd));
    ASSERT_EQ(console.wait_key()->code, 'a');
    ASSERT_EQ(console.wait_key()->code, keys::kEnter);  // CR LF, read a byte at a time, is one Enter
    ASSERT_EQ(console.wait_key()->code, 130);           // both bytes of the character
    console.suspend();
    char next = 0;
    ASSERT_EQ(::_read(keys.read_fd, &next, 1), 1);  // the other program takes "b"
    EXPECT_EQ(next, 'b');
    console.resume();
    EXPECT_EQ(console.wait_key()->code, 'c');
    console.print_line("done");
  }
  ::_close(log.write_fd);
  log.write_fd = -1;
  EXPECT_EQ(log_bytes.bytes(), "done\n");  // no CR added
}

TEST(WindowsLineMode, AReaderThatWentAwayLosesTheLogNotTheProgram) {
  Pipe keys, log;
  ::_close(log.read_fd);
  log.read_fd = -1;
  ::_close(keys.write_fd);  // no keys
  keys.write_fd = -1;
  {
    Console console(std::make_unique<LineBackend>(keys.read_fd, log.write_fd));
    console.print_line("nobody reads this");
    console.present();
    console.print_line("nor this");
    EXPECT_EQ(console.wait_key(), std::nullopt);  // the end of the keys
  }
  SUCCEED();  // still running
}

}  // namespace
}  // namespace kesto
