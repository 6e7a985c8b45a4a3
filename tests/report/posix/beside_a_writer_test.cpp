// The report beside another process that rewrites every record of KESTO.DAT
// again and again, between conferences of level 10 and of level 20: a
// level-15 menu never lists a record half-written, such as a new name with
// the old level. The report's own reading (KESTO.DAT opened and read in runs
// as the listing reads it) runs a thousand times; whole report runs a few.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shared/conf_reader.h"
#include "tests/report/report_harness.h"
#include "tests/support/child_program.h"

namespace kesto::report::testing {
namespace {

constexpr int kConferences = 300;

// Only the writer's passes of level 10 name a conference "Ten ..." and
// describe it "Level ten".
bool of_level_ten(const ConfRecord& record) {
  return record.ConfName.str().starts_with("Ten ") && record.ConfDesc.str().starts_with("Level ten") &&
         record.MsgCount == 10;
}

class ReportBesideAWriter : public ::testing::Test {
 protected:
  // The writer starts only once the board's files are written: started
  // before, it could open a KESTO.DAT that the writing then replaces.
  ReportBesideAWriter() {
    for (int n = 1; n <= kConferences; ++n) bbs.conferences.push_back(conference("Ten " + std::to_string(n)));
    bbs.write_files();
    writer.emplace(std::string(KESTO_TOOL_DIR) + "/kesto_record_writer",
                   std::vector<std::string>{"KESTO.DAT", std::to_string(kConferences)}, bbs.dir.path());
  }
  void TearDown() override {
    EXPECT_EQ(writer->finish(), 0) << writer->log();
    EXPECT_NE(writer->log().find(" passes"), std::string::npos) << writer->log();
  }
  void await_writer() { ASSERT_TRUE(writer->read_until("ready\n")) << writer->log(); }

  Bbs bbs;
  std::optional<kesto::testing::ChildProgram> writer;
};

// At least a thousand reads, and on until 200 of them met the writer half-way
// through a pass (records of both levels), so that a busy machine that lets
// the two take turns still puts them side by side.
TEST_F(ReportBesideAWriter, ReadsOnlyWholeRecords) {
  await_writer();
  int leaks = 0;
  int side_by_side = 0;
  for (int report = 0; report < 1000 || (side_by_side < 200 && report < 100000); ++report) {
    auto file = ConfFile::open("KESTO.DAT", FileAccess::kReadShared);
    ASSERT_TRUE(file) << describe(file.error());
    const std::uint32_t count = *file->record_count();
    ASSERT_EQ(count, static_cast<std::uint32_t>(kConferences));
    ConfReader reader(*file, count, ConfReader::records_to_hold(count, false));
    ConfRecord record;
    int of_twenty = 0;
    for (std::uint32_t n = 1; n <= count; ++n) {
      ASSERT_TRUE(reader.read_into(n, record));
      if (record.SecLevel <= 15 && !of_level_ten(record)) ++leaks;
      if (record.SecLevel == 20) ++of_twenty;
    }
    if (of_twenty > 0 && of_twenty < kConferences) ++side_by_side;
  }
  EXPECT_EQ(leaks, 0);
  EXPECT_GE(side_by_side, 200);
}

TEST_F(ReportBesideAWriter, ListsOnlyWholeRecords) {
  await_writer();
  for (int report = 0; report < 200; ++report) {
    ASSERT_EQ(bbs.run({"15"}, false), 0) << bbs.console.screen_text();
    EXPECT_EQ(bbs.display("CNFN15").find("wenty"), std::string::npos);
  }
}

}  // namespace
}  // namespace kesto::report::testing
