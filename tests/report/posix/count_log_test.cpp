// Counts shown through a ScreenCount leave the line-mode log as the same
// locate and print calls would.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shared/console/line_backend.h"
#include "tests/report/count_scripts.h"
#include "tests/support/temp_dir.h"

namespace kesto::report {
namespace {

// Runs each script twice in line mode, once with plain prints and once with deferred counts, and
// requires the two logs to be equal byte for byte. Each run writes its own file in a temporary
// folder, with /dev/null as its input.
class CountScript : public ::testing::TestWithParam<Script> {};

TEST_P(CountScript, LogsInLineModeWhatPrintsWould) {
  testing::TempDir dir;
  auto log_of = [&](bool deferred) {
    const std::string name = deferred ? "counted" : "printed";
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open((dir.path() / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    {
      // Counter and console must be destroyed before the descriptors are closed, so that anything
      // they still write on the way out reaches the log.
      Console console(std::make_unique<LineBackend>(in, out));
      Counter counter{console, deferred};
      GetParam().run(counter);
    }
    ::close(in);
    ::close(out);
    return dir.read(name);
  };
  const std::string printed = log_of(false);
  // Two empty logs would compare equal and prove nothing.
  EXPECT_FALSE(printed.empty());
  EXPECT_EQ(log_of(true), printed);
}

std::string script_name(const ::testing::TestParamInfo<Script>& script) { return script.param.name; }
INSTANTIATE_TEST_SUITE_P(Scripts, CountScript, ::testing::ValuesIn(kScripts), script_name);

}  // namespace
}  // namespace kesto::report
