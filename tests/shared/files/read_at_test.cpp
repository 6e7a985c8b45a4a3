// Reads at an offset: whole, cut short by the file's end, and past it.
#include <fcntl.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "shared/files/host_calls.h"
#include "shared/files/host_io.h"
#include "tests/support/temp_dir.h"

namespace kesto {
namespace {

// Reads four bytes at a given offset of a ten-byte file through host::read_at and compares what
// came back. Each case runs with its own temporary folder and freshly opened descriptor.
struct ReadAtCase {
  const char* name;
  std::uint64_t offset;
  std::string bytes;  // what comes back of the four asked for
};
void PrintTo(const ReadAtCase& c, std::ostream* os) { *os << c.name; }

class ReadAt : public ::testing::TestWithParam<ReadAtCase> {};

TEST_P(ReadAt, GivesTheBytesThereUpToTheEnd) {
  testing::TempDir dir;
  const auto path = dir.write("FILE", "0123456789");
  ErrorOr<UniqueFd> fd = host_io::open_file(path, O_RDONLY, host_io::Sharing::kRead);
  ASSERT_TRUE(fd.ok());
  std::array<std::uint8_t, 4> out{};
  ErrorOr<std::size_t> got = host::read_at(fd->get(), GetParam().offset, out);
  ASSERT_TRUE(got.ok());
  // Only the first *got bytes count; the rest of the buffer is still zeros from its
  // initialization.
  EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(*got)), GetParam().bytes);
}

// At offset 8 two of the ten bytes remain, so "89" comes back. Offset 20 gives a count of 0 as a
// success, not an error.
INSTANTIATE_TEST_SUITE_P(Offsets, ReadAt,
                         ::testing::Values(ReadAtCase{"Start", 0, "0123"}, ReadAtCase{"Middle", 3, "3456"},
                                           ReadAtCase{"AtTheEnd", 6, "6789"}, ReadAtCase{"CutByTheEnd", 8, "89"},
                                           ReadAtCase{"PastTheEnd", 20, ""}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace kesto
