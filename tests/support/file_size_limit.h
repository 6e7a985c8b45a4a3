// A real "disk full" for one test: while this lives, the system writes into
// any file only up to `bytes` and fails writes at or past it with EFBIG (the
// signal that comes with it ignored), as a disk that fills up does.
// POSIX only: for the tests in posix/ folders.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace kesto::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    old_signal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, old_signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t old_signal_ = SIG_DFL;
};

}  // namespace kesto::testing
