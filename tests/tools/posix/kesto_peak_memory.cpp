// Runs a program and writes its peak resident memory in kilobytes to a file:
//   kesto_peak_memory OUT PROGRAM [ARGS...]
// Ends with the program's exit status (128 + n when signal n ended it).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  pid_t pid = ::fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    ::execv(argv[2], argv + 2);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0)
    if (errno != EINTR) return 2;
  std::ofstream(argv[1]) << usage.ru_maxrss << "\n";
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}
