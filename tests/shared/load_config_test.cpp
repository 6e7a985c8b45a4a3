/*
 * Runs LoadConfig on files placed in the fixture's folder, and report_config_failure on a scripted
 * console. Each loading test first decides what KESTO.CFG holds (a complete record, one with extra
 * text, a short one, nothing, or no file at all) and then checks either the decoded record and
 * width or the error's operation, number and file. The reporting tests feed such an error to the
 * console and check text, colours, bell, cursor and waiting time. The last test joins both halves
 * by reporting an error that a load really returned.
 */
#include "shared/load_config.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "shared/console/scripted_console.h"
#include "shared/ui/config_failure.h"
#include "tests/shared/config_folder.h"

namespace kesto {
namespace {

TEST_F(ReadConfigTest, ReadsRecordOneAndTheDescriptionWidth) {
  ConfigRecord config = ConfigRecord::defaults();
  // A selection other than the default makes the comparison below prove that the record came from
  // the file.
  config.FieldSelection.set("NAMDESNET");
  auto bytes = config.encode();
  dir_.write("KESTO.CFG", std::string(bytes.begin(), bytes.end()) + "anything after it");
  auto loaded = LoadConfig(paths_);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded->config, config);
  // The width follows the selection: this one gives 55, while the default record gives 25 in the
  // next test.
  EXPECT_EQ(loaded->desc_width, 55);
}

TEST_F(ReadConfigTest, FindsTheFileWhateverItsLetterCase) {
  dir_.write("kesto.cfg", default_bytes());
  auto loaded = LoadConfig(paths_);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded->desc_width, 25);
}

TEST_F(ReadConfigTest, MissingFileIsAReadFailureAndIsNotCreated) {
  auto why = LoadConfig(paths_);
  ASSERT_FALSE(why.ok());
  EXPECT_EQ(why.error().operation, FileOperation::kRead);
  EXPECT_EQ(why.error().number, kFileNotFound);
  EXPECT_EQ(why.error().file, "KESTO.CFG");
  // An open that creates a missing file would leave an empty KESTO.CFG behind and fail here.
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(ReadConfigTest, ShortFileIsAReadFailureAndStaysAsItWas) {
  // With at most 255 bytes the record is incomplete, so the load has to report reading past the
  // end and not decode the part it got.
  std::string part = default_bytes().substr(0, 255);
  dir_.write("KESTO.CFG", part);
  auto why = LoadConfig(paths_);
  ASSERT_FALSE(why.ok());
  EXPECT_EQ(why.error().operation, FileOperation::kRead);
  EXPECT_EQ(why.error().number, kInputPastEnd);
  EXPECT_EQ(dir_.read("KESTO.CFG"), part);
}

TEST_F(ReadConfigTest, EmptyFileIsAReadFailure) {
  dir_.write("KESTO.CFG", "");
  auto why = LoadConfig(paths_);
  ASSERT_FALSE(why.ok());
  EXPECT_EQ(why.error().operation, FileOperation::kRead);
}

class LoadConfigScreenTest : public ReadConfigTest {
 protected:
  ScriptedConsole console_;
};

TEST_F(LoadConfigScreenTest, LoadsWithoutAWordOnTheScreen) {
  dir_.write("KESTO.CFG", default_bytes());
  auto loaded = LoadConfig(paths_);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded->config, ConfigRecord::defaults());
  EXPECT_EQ(console_.row_text(1), std::string(80, ' '));
  EXPECT_EQ(console_.bell_count(), 0);
}

// One report to make: the failed operation selects the verb in the message, and wait selects
// whether the report pauses. The name becomes the test's suffix, so it must be unique and hold
// only letters and digits.
struct FailureCase {
  const char* name;
  FileOperation failed;
  bool wait;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ReportFailureTest : public ::testing::TestWithParam<FailureCase> {
 protected:
  ScriptedConsole console_;
};

TEST_P(ReportFailureTest, BellMessageThenTheAbortLine) {
  const FailureCase& c = GetParam();
  // Colours unlike the abort line's 7 on 0 show that the message keeps the caller's colours while
  // the abort line sets its own.
  console_.set_color(14, 1);
  console_.print("Loading");  // the message still gets a line of its own
  report_config_failure(console_, Error{kDeviceIoError}.about(c.failed, "KESTO.CFG"), c.wait);
  EXPECT_EQ(console_.bell_count(), 1);
  EXPECT_EQ(console_.row_text(1).substr(0, 7), "Loading");
  std::string message = c.message;
  // One column more than the message is compared, so the blank after it proves that nothing, such
  // as an error number, follows.
  EXPECT_EQ(console_.text_at(2, 1, static_cast<int>(message.size()) + 1), message + " ");
  EXPECT_EQ(console_.cell(2, 1).fg, 14);
  EXPECT_EQ(console_.cell(2, 1).bg, 1);
  EXPECT_EQ(console_.text_at(3, 1, 27), " >>>> PROGRAM ABORTED <<<< ");
  EXPECT_EQ(console_.cell(3, 2).fg, 7);
  EXPECT_EQ(console_.cell(3, 2).bg, 0);
  EXPECT_EQ(console_.row(), 4);
  EXPECT_EQ(console_.col(), 1);
  EXPECT_EQ(console_.waited_seconds(), c.wait ? 1.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(Failures, ReportFailureTest,
                         ::testing::Values(FailureCase{"OpenInTheReport", FileOperation::kOpen, true,
                                                       "Error Occured OPENing File: KESTO.CFG"},
                                           FailureCase{"ReadInTheReport", FileOperation::kRead, true,
                                                       "Error Occured READing File: KESTO.CFG"},
                                           FailureCase{"ReadInTheEditor", FileOperation::kRead, false,
                                                       "Error Occured READing File: KESTO.CFG"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(LoadConfigScreenTest, MissingFileEndsWithTheReadMessage) {
  auto loaded = LoadConfig(paths_);
  ASSERT_FALSE(loaded.ok());
  report_config_failure(console_, loaded.error(), false);
  // Nothing was printed before, so the message takes row 1; after "Loading" in the test above it
  // had to move down to row 2.
  EXPECT_EQ(console_.text_at(1, 1, 37), "Error Occured READing File: KESTO.CFG");
  EXPECT_EQ(console_.text_at(2, 1, 26), " >>>> PROGRAM ABORTED <<<<");
  EXPECT_EQ(console_.bell_count(), 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

}  // namespace
}  // namespace kesto
