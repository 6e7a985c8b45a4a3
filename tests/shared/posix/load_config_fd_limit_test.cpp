// KESTO.CFG when the process may open no more files.
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "shared/load_config.h"
#include "tests/shared/config_folder.h"

namespace kesto {
namespace {

TEST_F(ReadConfigTest, OpenThatFailsIsAnOpenFailure) {
  dir_.write("KESTO.CFG", default_bytes());
  // Run out of file descriptors: the next open fails with "too many files".
  int next_fd = ::dup(0);
  ASSERT_GE(next_fd, 0);
  ::close(next_fd);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  rlimit low = old;
  low.rlim_cur = static_cast<rlim_t>(next_fd);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  auto why = LoadConfig(paths_);
  ::setrlimit(RLIMIT_NOFILE, &old);
  ASSERT_FALSE(why.ok());
  EXPECT_EQ(why.error().operation, FileOperation::kOpen);
  EXPECT_EQ(why.error().number, kTooManyFiles);
}

}  // namespace
}  // namespace kesto
