// Stands in for a program that waits for a key: says so with its process id
// and its parent's, reads one line (from the terminal as the sysop left it,
// or byte by byte from a file, leaving the rest), and ends with 0; 3 when the
// input ended. Ctrl+Z gives the terminal back as the suite's programs do,
// slowly: the stop comes only after that, and "continued" shows that it was
// continued. SIGTERM and SIGHUP are written down in signals.txt in the
// current folder, and said, and the wait for the line goes on.
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

void say(const char* text, std::size_t length) { [[maybe_unused]] auto written = ::write(STDOUT_FILENO, text, length); }

void on_stop(int) {
  int saved_errno = errno;
  timespec slow{0, 300'000'000};
  ::nanosleep(&slow, nullptr);
  termios modes;
  if (::tcgetattr(STDIN_FILENO, &modes) == 0) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
  ::signal(SIGTSTP, SIG_DFL);
  ::raise(SIGTSTP);
  ::signal(SIGTSTP, on_stop);
  say("continued\n", 10);
  errno = saved_errno;
}

void on_end_signal(int sig) {
  int saved_errno = errno;
  char line[] = "got signal 00\n";
  std::size_t length = 11;
  if (sig >= 10) line[length++] = static_cast<char>('0' + sig / 10);
  line[length++] = static_cast<char>('0' + sig % 10);
  line[length++] = '\n';
  int fd = ::open("signals.txt", O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd >= 0) {
    [[maybe_unused]] auto written = ::write(fd, line, length);
    ::close(fd);
  }
  say(line, length);
  errno = saved_errno;
}

}  // namespace

int main() {
  struct sigaction end {};
  end.sa_handler = on_end_signal;
  sigemptyset(&end.sa_mask);
  end.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &end, nullptr);
  ::sigaction(SIGHUP, &end, nullptr);
  struct sigaction stop {};
  stop.sa_handler = on_stop;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = SA_RESTART | SA_NODEFER;  // the stop inside it must not wait for its end
  ::sigaction(SIGTSTP, &stop, nullptr);
  const std::string prompt =
      "waiting for a key (pid " + std::to_string(::getpid()) + ", parent " + std::to_string(::getppid()) + ")\n";
  say(prompt.data(), prompt.size());
  char byte = 0;
  while (::read(STDIN_FILENO, &byte, 1) == 1)
    if (byte == '\n') return 0;
  return 3;
}
