// Stands in for a program that waits for a key: says so with its process id,
// reads one line from the terminal as the sysop left it, and ends with 0.
#include <unistd.h>

#include <string>

int main() {
  const std::string prompt = "waiting for a key (pid " + std::to_string(::getpid()) + ")\n";
  if (::write(STDOUT_FILENO, prompt.data(), prompt.size()) < 0) return 2;
  char line[256];
  return ::read(STDIN_FILENO, line, sizeof line) > 0 ? 0 : 3;
}
