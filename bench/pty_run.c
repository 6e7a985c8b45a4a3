/* Runs a program in a new pseudo-terminal of 80 x 25 with TERM=xterm-256color,
 * reading and dropping what it writes, and exits with its status: a terminal
 * for the benchmark that costs next to nothing itself.
 *   pty_run PROGRAM [ARGUMENT...]
 */
#include <pty.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: pty_run PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  struct winsize size = {.ws_row = 25, .ws_col = 80};
  int master;
  pid_t child = forkpty(&master, NULL, NULL, &size);
  if (child < 0) return 2;
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  char buffer[1 << 16];
  while (read(master, buffer, sizeof buffer) > 0) {
  }
  int status = 0;
  if (waitpid(child, &status, 0) < 0) return 2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
