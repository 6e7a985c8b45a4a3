// FIFOs in place of a conference's lists and message base: opened without
// waiting for a writer, then found to be no file, they count zero.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/update/pcboard_tree.h"

namespace kesto::testing {
namespace {

TEST_F(PcboardTree, PipesInPlaceOfListsAndMessageBaseAreZero) {
  std::vector<Conference> list = listed(6);
  std::filesystem::create_directories(host("C:\\PIPES"));
  for (const char* f : {"C:\\PIPES\\B.LST", "C:\\PIPES\\R.LST", "C:\\PIPES\\MSGS"})
    ASSERT_EQ(::mkfifo(host(f).c_str(), 0600), 0) << f;
  list[1].bulletins = "C:\\PIPES\\B.LST";
  list[1].doors = "C:\\PIPES\\R.LST";
  list[1].message_base = "C:\\PIPES\\MSGS";
  cnames(list);

  auto outcome = run();

  ASSERT_EQ(outcome.exit_status, 0);
  const std::string rec = record(data(), 2);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(get16(rec, 90 + 2 * i), 0) << "count " << i;
  EXPECT_FALSE(screen_has("SHARE")) << console_.screen_text();
}

}  // namespace
}  // namespace kesto::testing
