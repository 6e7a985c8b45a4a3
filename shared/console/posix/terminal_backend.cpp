#include "shared/console/posix/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <thread>

#include "shared/console/cp437.h"
#include "shared/console/key_decoder.h"
#include "shared/console/screen_text.h"

namespace kesto {
namespace {

constexpr int kEscDelayMs = 25;
constexpr double kTicksPerSecond = 18.2;

// What the signal handlers need to put the terminal back; set before they are
// installed and not changed while they are.
char g_leave[512];
std::size_t g_leave_length = 0;
char g_enter[512];
std::size_t g_enter_length = 0;
termios g_saved_termios;
termios g_raw_termios;
volatile sig_atomic_t g_active = 0;  // the terminal is in our modes and screen
bool g_open = false;                 // a terminal backend exists
volatile sig_atomic_t g_resized = 0;
int g_wake[2] = {-1, -1};
int g_in = STDIN_FILENO;
int g_out = STDOUT_FILENO;

constexpr int kDeadlySignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void write_raw(const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(g_out, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// Async-signal-safe: only write and tcsetattr.
void leave_terminal() {
  if (!g_active) return;
  g_active = 0;
  write_raw(g_leave, g_leave_length);
  ::tcsetattr(g_in, TCSADRAIN, &g_saved_termios);
}

void enter_terminal() {
  ::tcsetattr(g_in, TCSADRAIN, &g_raw_termios);
  write_raw(g_enter, g_enter_length);
  g_active = 1;
}

void wake() {
  if (g_wake[1] >= 0) {
    char b = 0;
    [[maybe_unused]] auto ignored = ::write(g_wake[1], &b, 1);
  }
}

void on_deadly_signal(int sig) {
  int saved_errno = errno;
  leave_terminal();
  // The handler was reset to the default action: this ends the process as
  // the signal would have.
  ::raise(sig);
  errno = saved_errno;
}

void on_resize(int) {
  int saved_errno = errno;
  g_resized = 1;
  wake();
  errno = saved_errno;
}

void on_stop(int);

void install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(sig, &action, nullptr);
}

void on_stop(int) {
  int saved_errno = errno;
  bool was_active = g_active;
  leave_terminal();
  install(SIGTSTP, SIG_DFL, 0);
  ::raise(SIGTSTP);  // stops here until continued
  install(SIGTSTP, on_stop, SA_RESTART | SA_NODEFER);
  if (was_active) enter_terminal();
  g_resized = 1;  // redraw everything
  wake();
  errno = saved_errno;
}

// The actions in force before ours, given back when the terminal is closed.
struct sigaction g_previous_deadly[std::size(kDeadlySignals)];
struct sigaction g_previous_winch, g_previous_stop;

bool is_ignored(const struct sigaction& action) {
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
}

void install_handlers() {
  for (std::size_t i = 0; i < std::size(kDeadlySignals); ++i) {
    ::sigaction(kDeadlySignals[i], nullptr, &g_previous_deadly[i]);
    // A signal the program was started to ignore (nohup, a background job)
    // stays ignored.
    if (!is_ignored(g_previous_deadly[i])) install(kDeadlySignals[i], on_deadly_signal, SA_RESETHAND | SA_NODEFER);
  }
  ::sigaction(SIGWINCH, nullptr, &g_previous_winch);
  install(SIGWINCH, on_resize, SA_RESTART);
  ::sigaction(SIGTSTP, nullptr, &g_previous_stop);
  if (!is_ignored(g_previous_stop)) install(SIGTSTP, on_stop, SA_RESTART | SA_NODEFER);
}

void remove_handlers() {
  for (std::size_t i = 0; i < std::size(kDeadlySignals); ++i)
    ::sigaction(kDeadlySignals[i], &g_previous_deadly[i], nullptr);
  ::sigaction(SIGWINCH, &g_previous_winch, nullptr);
  ::sigaction(SIGTSTP, &g_previous_stop, nullptr);
}

bool copy_to(char* buffer, std::size_t size, std::size_t& length, const std::string& s) {
  if (s.size() > size) return false;
  std::memcpy(buffer, s.data(), s.size());
  length = s.size();
  return true;
}

bool locale_is_utf8() {
  locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  std::string codeset = ::nl_langinfo_l(CODESET, locale);
  ::freelocale(locale);
  return codeset == "UTF-8";
}

// Box, block and arrow glyphs in plain ASCII, for a terminal that cannot show
// Unicode.
std::string ascii_glyph(std::uint8_t byte) {
  if (byte >= 32 && byte < 127) return std::string(1, static_cast<char>(byte));
  char32_t u = cp437_to_unicode(byte);
  if (u == U'│' || u == U'║') return "|";
  if (u == U'─' || u == U'═') return "-";
  if (u >= 0x2500 && u <= 0x257F) return "+";
  if ((u >= 0x2580 && u <= 0x259F) || u == U'■') return "#";
  if (u == U'►' || u == U'→') return ">";
  if (u == U'◄' || u == U'←') return "<";
  if (u == U'▲' || u == U'↑') return "^";
  if (u == U'▼' || u == U'↓') return "v";
  if (byte == 0 || byte == 255) return " ";
  return "?";
}

}  // namespace

std::unique_ptr<TerminalBackend> TerminalBackend::open(int input_fd, int output_fd) {
  if (g_open) return nullptr;  // one terminal console at a time
  auto strings = load_terminal_strings(output_fd);
  if (!strings) return nullptr;
  if (::tcgetattr(input_fd, &g_saved_termios) != 0) return nullptr;
  g_in = input_fd;
  g_out = output_fd;
  std::string enter = strings->enter + strings->hide_cursor;
  if (!copy_to(g_leave, sizeof g_leave, g_leave_length, strings->leave) ||
      !copy_to(g_enter, sizeof g_enter, g_enter_length, enter))
    return nullptr;
  if (g_wake[0] < 0 && ::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;

  // Keys without echo or line editing; Ctrl+C and Ctrl+Z still signal.
  g_raw_termios = g_saved_termios;
  g_raw_termios.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
  g_raw_termios.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON | ISTRIP));
  g_raw_termios.c_cc[VMIN] = 1;
  g_raw_termios.c_cc[VTIME] = 0;

  static bool exit_hook = false;
  if (!exit_hook) {
    std::atexit(leave_terminal);  // an exit() that skips the destructors
    exit_hook = true;
  }
  auto backend = std::unique_ptr<TerminalBackend>(new TerminalBackend(std::move(*strings)));
  g_open = true;
  install_handlers();
  enter_terminal();
  backend->check_size();
  return backend;
}

TerminalBackend::TerminalBackend(TerminalStrings strings) : strings_(std::move(strings)) {
  utf8_ = locale_is_utf8();
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    glyphs_[static_cast<std::size_t>(b)] = !utf8_      ? ascii_glyph(byte)
                                           : byte == 0 ? " "
                                                       : cp437_to_utf8(std::string(1, static_cast<char>(byte)));
  }
  const char* sound = std::getenv("KESTO_SOUND");
  sound_on_ = !(sound && std::strcmp(sound, "off") == 0);
  char keyboard_type = 0;
  virtual_console_ = ::ioctl(g_out, KDGKBTYPE, &keyboard_type) == 0;
  forget_shown();
}

TerminalBackend::~TerminalBackend() {
  present();
  leave_terminal();
  remove_handlers();
  g_open = false;
  keep_last_screen();
  if (!outcome_.empty()) write_out(to_glyphs(outcome_) + "\n");
}

// On DOS the last screen of a program stays when it ends; the alternate
// screen does not, so its text (rows with something on them) is written to
// the normal screen, where the sysop can still read the run's outcome.
void TerminalBackend::keep_last_screen() {
  std::string text;
  for (const std::string& row : last_screen_rows(screen())) text += to_glyphs(row) + "\n";
  if (!text.empty()) write_out(text);
}

std::string TerminalBackend::to_glyphs(std::string_view bytes) const {
  std::string text;
  for (char byte : bytes) text += glyphs_[static_cast<std::uint8_t>(byte)];
  return text;
}

void TerminalBackend::forget_shown() {
  // A cell no program writes, so that every cell is sent again.
  shown_.fill(Cell{0, 255, 255});
  cursor_state_known_ = false;
}

void TerminalBackend::write_out(const std::string& bytes) { write_raw(bytes.data(), bytes.size()); }

void TerminalBackend::check_size() {
  g_resized = 0;
  winsize size{};
  if (::ioctl(g_out, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    window_rows_ = size.ws_row;
    window_cols_ = size.ws_col;
  }
  // Whatever the window shows now is not known: clear it and draw it all.
  write_out(strings_.clear);
  notice_shown_ = false;
  forget_shown();
}

void TerminalBackend::present() {
  if (!g_active) return;
  presenting();
  if (g_resized) check_size();
  std::string out;
  if (!window_shows_screen(window_cols_, window_rows_)) {
    if (!notice_shown_) {
      out = strings_.clear + strings_.hide_cursor + small_window_notice(window_cols_, window_rows_);
      notice_shown_ = true;
      cursor_state_known_ = false;
      write_out(out);
    }
    return;
  }
  const ScreenModel& s = screen();
  bool exact_window = window_rows_ == kScreenRows && window_cols_ == kScreenCols;
  int at_row = -1, at_col = -1;  // where the terminal's cursor is, when known
  int attribute = -1;
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      auto i = static_cast<std::size_t>((r - 1) * kScreenCols + (c - 1));
      const Cell& cell = s.cells[i];
      if (cell == shown_[i]) continue;
      if (r == kScreenRows && c == kScreenCols && exact_window && !strings_.safe_last_cell) continue;
      if (r != at_row || c != at_col) out += strings_.move(i);
      int a = (cell.fg & 31) * 8 + (cell.bg & 7);
      if (a != attribute) {
        out += strings_.color(static_cast<std::size_t>(a));
        attribute = a;
      }
      out += glyphs_[cell.ch];
      shown_[i] = cell;
      at_row = r;
      at_col = c + 1;
      if (c == kScreenCols) at_row = -1;  // the terminal's wrap is its own business
    }
  }
  auto cursor_at = static_cast<std::size_t>((s.row - 1) * kScreenCols + (s.col - 1));
  bool cursor_moved = !out.empty() || !cursor_state_known_ || cursor_at != cursor_at_;
  if (s.cursor_visible && cursor_moved) out += strings_.move(cursor_at);
  cursor_at_ = cursor_at;
  if (!cursor_state_known_ || cursor_shown_ != s.cursor_visible) {
    out += s.cursor_visible ? strings_.show_cursor : strings_.hide_cursor;
    cursor_shown_ = s.cursor_visible;
    cursor_state_known_ = true;
  }
  if (!out.empty()) write_out(out);
}

void TerminalBackend::suspend() {
  present();
  leave_terminal();
}

void TerminalBackend::resume() {
  if (g_active) return;
  enter_terminal();
  check_size();
  present();
}

bool TerminalBackend::wait_input(int timeout_ms) {
  pollfd fds[2] = {{g_in, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
  int ready = ::poll(fds, 2, timeout_ms);
  if (ready <= 0) return false;
  if (fds[1].revents) {
    char drain[64];
    while (::read(g_wake[0], drain, sizeof drain) > 0) {
    }
  }
  return fds[0].revents != 0;
}

void TerminalBackend::read_input() {
  char buffer[1024];
  ssize_t n = ::read(g_in, buffer, sizeof buffer);
  if (n > 0)
    input_.append(buffer, static_cast<std::size_t>(n));
  else if (n == 0 || (errno != EINTR && errno != EAGAIN))
    input_ended_ = true;  // the terminal hung up
}

std::optional<Key> TerminalBackend::read_key(int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  while (true) {
    if (g_resized) present();
    if (!input_.empty()) {
      auto d = decode_terminal_key(input_, !input_ended_, utf8_);
      if (d.need_more) {
        // The rest of a sequence comes at once; a lone Esc has nothing after it.
        if (wait_input(kEscDelayMs)) {
          read_input();
          continue;
        }
        if (g_resized) continue;
        d = decode_terminal_key(input_, false, utf8_);
      }
      input_.erase(0, d.used);
      if (!d.key) continue;
      if (window_shows_screen(window_cols_, window_rows_)) return d.key;
      refuse_unseen_key();
      continue;
    }
    if (input_ended_) return std::nullopt;
    int wait_ms = -1;
    if (timeout_ms >= 0) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 && timeout_ms > 0) return std::nullopt;
      wait_ms = static_cast<int>(left < 0 ? 0 : left);
    }
    if (wait_input(wait_ms))
      read_input();
    else if (timeout_ms == 0 && !g_resized)
      return std::nullopt;
  }
}

std::optional<Key> TerminalBackend::poll_key() {
  present_if_due();
  return read_key(0);
}

std::optional<Key> TerminalBackend::wait_key() {
  present();
  return read_key(-1);
}

bool TerminalBackend::wait_seconds(double seconds) {
  present();
  auto start = Clock::now();
  int ms = static_cast<int>(std::lround(seconds * 1000));
  if (read_key(ms)) return true;
  if (input_ended_) {
    auto left = std::chrono::milliseconds(ms) - (Clock::now() - start);
    if (left.count() > 0) std::this_thread::sleep_for(left);
  }
  return false;
}

void TerminalBackend::tone(double hertz, double ticks) {
  // Only the Linux console can sound a tone; elsewhere a tone is silence and
  // takes no time.
  if (!sound_on_ || !virtual_console_ || ticks <= 0) return;
  present();
  // The console takes the length in 16 bits of milliseconds.
  auto ms = static_cast<unsigned>(std::min(std::lround(ticks * 1000 / kTicksPerSecond), 65535L));
  if (hertz >= 20 && hertz <= 20000) {
    auto period = static_cast<unsigned>(std::lround(1193180.0 / hertz));
    ::ioctl(g_out, KDMKTONE, static_cast<unsigned long>((ms << 16) | (period & 0xFFFF)));
  }
  // The console sounds the tone on its own: wait, so the next one follows it.
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void TerminalBackend::bell() {
  if (!sound_on_) return;
  present();
  write_out("\a");
}

}  // namespace kesto
