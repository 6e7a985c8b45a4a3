// Holds a lock on a file for tests of share violations, as a BBS node would.
//
//   kesto_lock_holder MODE PATH
//
// MODE: fcntl-write, fcntl-read (classic fcntl locks), ofd-write (open file
// description lock), ofd-record (an open file description lock on bytes 126
// to 251 only, record 2 of KESTO.DAT, as the suite's programs take while
// they write it), flock-ex, flock-sh, or open (the file open for writing,
// no lock). Takes the lock, writes "ready" and a line end to standard output,
// then keeps it until standard input ends.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

bool fcntl_lock(int fd, int command, short type, off_t start = 0, off_t length = 0) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  return ::fcntl(fd, command, &lock) == 0;
}

bool take(int fd, std::string_view mode) {
  if (mode == "fcntl-write") return fcntl_lock(fd, F_SETLKW, F_WRLCK);
  if (mode == "fcntl-read") return fcntl_lock(fd, F_SETLKW, F_RDLCK);
  if (mode == "ofd-write") return fcntl_lock(fd, F_OFD_SETLKW, F_WRLCK);
  if (mode == "ofd-record") return fcntl_lock(fd, F_OFD_SETLKW, F_WRLCK, 126, 126);
  if (mode == "flock-ex") return ::flock(fd, LOCK_EX) == 0;
  if (mode == "flock-sh") return ::flock(fd, LOCK_SH) == 0;
  return mode == "open";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kesto_lock_holder MODE PATH\n");
    return 2;
  }
  int fd = ::open(argv[2], O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    std::fprintf(stderr, "kesto_lock_holder: %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  if (!take(fd, argv[1])) {
    std::fprintf(stderr, "kesto_lock_holder: cannot take lock %s\n", argv[1]);
    return 1;
  }
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  char byte;
  while (::read(STDIN_FILENO, &byte, 1) > 0) {
  }
  ::close(fd);
  return 0;
}
