#include "shared/console/windows/windows_console_backend.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "shared/console/console_input.h"
#include "shared/console/cp437.h"
#include "shared/console/screen_text.h"

namespace kesto {
namespace {

constexpr double kTicksPerSecond = 18.2;

// What the control handler needs to give the console back; set before it is
// installed and not changed while it is.
HANDLE g_input = INVALID_HANDLE_VALUE;
HANDLE g_output = INVALID_HANDLE_VALUE;  // the screen buffer the program found
HANDLE g_screen = INVALID_HANDLE_VALUE;  // the program's own
DWORD g_saved_input_mode = 0;
DWORD g_raw_input_mode = 0;
volatile LONG g_active = 0;  // the console is in our mode and shows our buffer
bool g_open = false;

// 80 x 25 cells in the window: a larger window is first made smaller (a
// buffer is never smaller than its window), a console that cannot change
// its size (a pseudo console) keeps it.
void size_screen() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(g_screen, &info)) return;
  const SHORT cols = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
  const SHORT rows = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
  if (cols > kScreenCols || rows > kScreenRows) {
    SMALL_RECT within{0, 0, static_cast<SHORT>(std::min<int>(cols, kScreenCols) - 1),
                      static_cast<SHORT>(std::min<int>(rows, kScreenRows) - 1)};
    ::SetConsoleWindowInfo(g_screen, TRUE, &within);
  }
  ::SetConsoleScreenBufferSize(g_screen, COORD{kScreenCols, kScreenRows});
  SMALL_RECT whole{0, 0, kScreenCols - 1, kScreenRows - 1};
  ::SetConsoleWindowInfo(g_screen, TRUE, &whole);
}

// Called from the control handler's thread too: only console calls.
void leave_console() {
  if (::InterlockedExchange(&g_active, 0) == 0) return;
  ::SetConsoleActiveScreenBuffer(g_output);
  ::SetConsoleMode(g_input, g_saved_input_mode);
}

void enter_console() {
  ::SetConsoleMode(g_input, g_raw_input_mode);
  ::SetConsoleActiveScreenBuffer(g_screen);
  size_screen();
  ::InterlockedExchange(&g_active, 1);
}

// Ctrl+C, Ctrl+Break, the window closed, the sysop logging off: the console
// is given back, then the next handler (the system's) ends the process as it
// would have.
BOOL WINAPI on_console_event(DWORD) {
  leave_console();
  return FALSE;
}

// A crash or abort gives the console back too, then ends the process as it
// would have.
LPTOP_LEVEL_EXCEPTION_FILTER g_previous_filter = nullptr;
void (*g_previous_abort)(int) = SIG_DFL;

LONG WINAPI on_crash(EXCEPTION_POINTERS*) {
  leave_console();
  return EXCEPTION_CONTINUE_SEARCH;
}

void on_abort(int sig) {
  leave_console();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void write_text(HANDLE buffer, const std::u16string& text) {
  DWORD written = 0;
  ::WriteConsoleW(buffer, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Code page 437 text, with its line ends, as the console writes it.
std::u16string to_utf16(std::string_view bytes) {
  std::u16string text;
  for (char byte : bytes)
    text += byte == '\n' ? u'\n' : byte == '\r' ? u'\r' : static_cast<char16_t>(cp437_to_unicode(static_cast<std::uint8_t>(byte)));
  return text;
}

}  // namespace

std::unique_ptr<WindowsConsoleBackend> WindowsConsoleBackend::open(void* input, void* output, bool owns_input) {
  if (g_open) return nullptr;  // one console backend at a time
  DWORD input_mode = 0, output_mode = 0;
  if (!::GetConsoleMode(input, &input_mode) || !::GetConsoleMode(output, &output_mode)) return nullptr;
  HANDLE screen = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (screen == INVALID_HANDLE_VALUE) return nullptr;
  g_input = input;
  g_output = output;
  g_screen = screen;
  g_saved_input_mode = input_mode;
  // Keys one by one without echo, window size events; Ctrl+C still signals.
  g_raw_input_mode = ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT |
                     (input_mode & (ENABLE_EXTENDED_FLAGS | ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE));
  static bool exit_hook = false;
  if (!exit_hook) {
    std::atexit(leave_console);  // an exit() that skips the destructors
    exit_hook = true;
  }
  auto backend = std::unique_ptr<WindowsConsoleBackend>(new WindowsConsoleBackend());
  backend->owns_input_ = owns_input;
  const char* sound = std::getenv("KESTO_SOUND");
  backend->sound_on_ = !(sound && std::strcmp(sound, "off") == 0);
  g_open = true;
  ::SetConsoleCtrlHandler(on_console_event, TRUE);
  g_previous_filter = ::SetUnhandledExceptionFilter(on_crash);
  g_previous_abort = std::signal(SIGABRT, on_abort);
  enter_console();
  backend->check_size();
  backend->forget_shown();
  return backend;
}

WindowsConsoleBackend::~WindowsConsoleBackend() {
  present();
  leave_console();
  ::SetConsoleCtrlHandler(on_console_event, FALSE);
  ::SetUnhandledExceptionFilter(g_previous_filter);
  std::signal(SIGABRT, g_previous_abort == SIG_ERR ? SIG_DFL : g_previous_abort);
  g_open = false;
  keep_last_screen();
  if (!outcome_.empty()) write_text(g_output, to_utf16(outcome_ + "\r\n"));
  ::CloseHandle(g_screen);
  g_screen = INVALID_HANDLE_VALUE;
  if (owns_input_) ::CloseHandle(g_input);
}

// The program's own buffer goes when it ends, as the terminal's alternate
// screen does: the last screen's text goes to the buffer it found.
void WindowsConsoleBackend::keep_last_screen() {
  std::string text;
  for (const std::string& row : last_screen_rows(screen())) text += row + "\r\n";
  if (!text.empty()) write_text(g_output, to_utf16(text));
}

void WindowsConsoleBackend::forget_shown() {
  shown_.fill(Cell{0, 255, 255});  // no program writes it: every cell is drawn again
  cursor_state_known_ = false;
}

bool WindowsConsoleBackend::check_size() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(g_screen, &info)) return false;
  const int cols = info.srWindow.Right - info.srWindow.Left + 1, rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (cols == window_cols_ && rows == window_rows_) return false;
  window_cols_ = cols;
  window_rows_ = rows;
  // Whatever the window shows now is not known: clear it and draw it all.
  clear_buffer();
  notice_shown_ = false;
  forget_shown();
  return true;
}

void WindowsConsoleBackend::clear_buffer() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(g_screen, &info)) return;
  DWORD done = 0;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  ::FillConsoleOutputCharacterW(g_screen, L' ', cells, COORD{0, 0}, &done);
  ::FillConsoleOutputAttribute(g_screen, console_attribute(Cell{}), cells, COORD{0, 0}, &done);
}

void WindowsConsoleBackend::show_notice() {
  if (notice_shown_) return;
  notice_shown_ = true;
  cursor_state_known_ = false;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(g_screen, &info)) return;
  clear_buffer();
  ::SetConsoleCursorPosition(g_screen, COORD{info.srWindow.Left, info.srWindow.Top});
  CONSOLE_CURSOR_INFO cursor{25, FALSE};
  ::SetConsoleCursorInfo(g_screen, &cursor);
  write_text(g_screen, to_utf16(small_window_notice(window_cols_, window_rows_)));
}

void WindowsConsoleBackend::present() {
  if (!g_active) return;
  presenting();
  check_size();
  if (!window_shows_screen(window_cols_, window_rows_)) {
    show_notice();
    return;
  }
  const ScreenModel& s = screen();
  int first = -1, last = -1;
  for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
    if (s.cells[static_cast<std::size_t>(i)] == shown_[static_cast<std::size_t>(i)]) continue;
    if (first < 0) first = i / kScreenCols;
    last = i / kScreenCols;
  }
  if (first >= 0) {
    // The changed rows in one call.
    std::array<CHAR_INFO, kScreenRows * kScreenCols> cells;
    for (int i = first * kScreenCols; i < (last + 1) * kScreenCols; ++i) {
      const Cell& cell = s.cells[static_cast<std::size_t>(i)];
      CHAR_INFO& out = cells[static_cast<std::size_t>(i)];
      out.Char.UnicodeChar = cell.ch == 0 ? L' ' : static_cast<WCHAR>(cp437_to_unicode(cell.ch));
      out.Attributes = console_attribute(cell);
      shown_[static_cast<std::size_t>(i)] = cell;
    }
    SMALL_RECT region{0, static_cast<SHORT>(first), kScreenCols - 1, static_cast<SHORT>(last)};
    ::WriteConsoleOutputW(g_screen, cells.data(), COORD{kScreenCols, kScreenRows}, COORD{0, static_cast<SHORT>(first)},
                          &region);
  }
  const int cursor_at = (s.row - 1) * kScreenCols + (s.col - 1);
  if (s.cursor_visible && (!cursor_state_known_ || cursor_at != cursor_at_))
    ::SetConsoleCursorPosition(g_screen, COORD{static_cast<SHORT>(s.col - 1), static_cast<SHORT>(s.row - 1)});
  cursor_at_ = cursor_at;
  if (!cursor_state_known_ || cursor_shown_ != s.cursor_visible) {
    CONSOLE_CURSOR_INFO cursor{25, s.cursor_visible ? TRUE : FALSE};
    ::SetConsoleCursorInfo(g_screen, &cursor);
    cursor_shown_ = s.cursor_visible;
    cursor_state_known_ = true;
  }
}

void WindowsConsoleBackend::suspend() {
  present();
  leave_console();
}

void WindowsConsoleBackend::resume() {
  if (g_active) return;
  enter_console();
  check_size();
  forget_shown();
  notice_shown_ = false;
  present();
}

void WindowsConsoleBackend::read_events() {
  INPUT_RECORD records[64];
  DWORD count = 0;
  if (!::ReadConsoleInputW(g_input, records, 64, &count)) {
    input_ended_ = true;
    return;
  }
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& r = records[i];
    if (r.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      present();
      continue;
    }
    if (r.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& k = r.Event.KeyEvent;
    auto key = key_from_console_event(ConsoleKeyEvent{k.bKeyDown != 0, k.wVirtualKeyCode, k.wVirtualScanCode,
                                                      static_cast<char16_t>(k.uChar.UnicodeChar),
                                                      k.dwControlKeyState});
    if (!key) continue;
    for (WORD n = 0; n < std::max<WORD>(k.wRepeatCount, 1); ++n) keys_.push_back(*key);
  }
}

std::optional<Key> WindowsConsoleBackend::read_key(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  while (true) {
    if (!keys_.empty()) {
      const Key key = keys_.front();
      keys_.pop_front();
      // A window resized without an event (the classic console sends none
      // for the window alone) counts from the next present on.
      if (check_size()) present();
      if (window_shows_screen(window_cols_, window_rows_)) return key;
      refuse_unseen_key();
      continue;
    }
    if (input_ended_) return std::nullopt;
    DWORD wait_ms = INFINITE;
    if (timeout_ms >= 0) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 && timeout_ms > 0) return std::nullopt;
      wait_ms = static_cast<DWORD>(std::max<long long>(left, 0));
    }
    const DWORD ready = ::WaitForSingleObject(g_input, wait_ms);
    if (ready == WAIT_OBJECT_0)
      read_events();
    else if (ready == WAIT_TIMEOUT) {
      if (timeout_ms == 0) return std::nullopt;
    } else {
      input_ended_ = true;
    }
  }
}

std::optional<Key> WindowsConsoleBackend::poll_key() {
  present_if_due();
  return read_key(0);
}

std::optional<Key> WindowsConsoleBackend::wait_key() {
  present();
  return read_key(-1);
}

bool WindowsConsoleBackend::wait_seconds(double seconds) {
  present();
  const auto start = Clock::now();
  const int ms = static_cast<int>(std::lround(seconds * 1000));
  if (read_key(ms)) return true;
  if (input_ended_) {
    auto left = std::chrono::milliseconds(ms) - (Clock::now() - start);
    if (left.count() > 0) std::this_thread::sleep_for(left);
  }
  return false;
}

void WindowsConsoleBackend::tone(double hertz, double ticks) {
  if (!sound_on_ || ticks <= 0) return;
  present();
  const auto ms = static_cast<DWORD>(std::min(std::lround(ticks * 1000 / kTicksPerSecond), 65535L));
  // Beep sounds the tone and returns at its end, so the next one follows it;
  // a frequency it cannot sound is a silence of the same length.
  if (hertz >= 37 && hertz <= 32767 && ::Beep(static_cast<DWORD>(std::lround(hertz)), ms)) return;
  ::Sleep(ms);
}

void WindowsConsoleBackend::bell() {
  if (!sound_on_) return;
  present();
  write_text(g_screen, u"\a");
}

}  // namespace kesto
