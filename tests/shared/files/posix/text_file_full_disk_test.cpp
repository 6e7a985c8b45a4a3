// Text output into a disk that is full: /dev/full.
#include "shared/files/text_file.h"

#include <gtest/gtest.h>

#include <string>

namespace kesto {
namespace {

// Writes to /dev/full fail as on a full disk. A short line is held back, so its error appears at
// close.
TEST(TextWriter, FullDiskIsReportedAtCloseAndAtWrite) {
  auto small = TextWriter::replace("/dev/full", SuiteInputs{});
  ASSERT_TRUE(small.ok());
  ASSERT_TRUE(small->write_line("short"));
  Status closed = small->close();
  ASSERT_FALSE(closed.ok());
  EXPECT_EQ(closed.error().number, kDiskFull);

  auto large = TextWriter::replace("/dev/full", SuiteInputs{});
  ASSERT_TRUE(large.ok());
  Status status;
  // Up to 700000 characters, more than the writer holds back, so a write fails within the loop;
  // later calls report the same error.
  for (int i = 0; i < 10000 && status.ok(); ++i) status = large->write_line(std::string(70, 'x'));
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().number, kDiskFull);
  EXPECT_EQ(large->write_line("more").error().number, kDiskFull);
  EXPECT_EQ(large->close().error().number, kDiskFull);
}

}  // namespace
}  // namespace kesto
