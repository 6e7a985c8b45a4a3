// What the tests of several levels' menus from one run share: a board whose
// conferences have every level, and a run with one level's file blocked.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/report/report_harness.h"
#include "tests/support/scripted_run.h"

namespace kesto::report::testing {

// Levels 5 to 120 in steps of 5, names out of order, some networks, one
// hidden conference and one blank name: every filter has work.
inline void add_levelled_conferences(Bbs& bbs) {
  for (int i = 0; i < 24; ++i) {
    ConfRecord r = conference("Conf " + std::to_string((i * 7) % 24), static_cast<std::int16_t>(i),
                              static_cast<std::int16_t>(i % 3));
    r.SecLevel = static_cast<std::int16_t>(5 + 5 * i);
    bbs.conferences.push_back(r);
  }
  bbs.conferences[3].ConfDesc.set("-kes hidden");
  bbs.conferences[4].ConfName.set("");
}

// The file `name` as a run of its own with `args` writes it.
inline std::string written_alone(const ConfigRecord& config, const std::vector<std::string>& args,
                                 const std::string& name) {
  Bbs alone;
  alone.config = config;
  add_levelled_conferences(alone);
  EXPECT_EQ(alone.run(args), 0);
  return alone.display(name);
}

struct BlockedCase {
  const char* name;
  // Makes CNFN20 a file no menu may be written to.
  void (*block)(Bbs& bbs);
  const char* why;
};

// A run of levels 10, 50 and 20 with CNFN20 blocked: the other levels are
// written, and the run fails saying why.
inline void expect_only_the_blocked_level_missing(const BlockedCase& blocked) {
  Bbs bbs;
  add_levelled_conferences(bbs);
  bbs.dir.write("C/PCB/GEN/CNFN20", "");
  std::filesystem::remove(bbs.display_path("CNFN20"));
  blocked.block(bbs);

  // The blocked file last: its messages stay on the screen.
  EXPECT_EQ(bbs.run({"--levels", "10,50,20"}), 1);

  EXPECT_EQ(bbs.display("CNFN10"), written_alone(bbs.config, {"10"}, "CNFN10"));
  EXPECT_EQ(bbs.display("CNFN50"), written_alone(bbs.config, {"50"}, "CNFN50"));
  const std::string screen = ::kesto::testing::printed_text(bbs.console);
  EXPECT_NE(screen.find(" >>>> C:\\PCB\\GEN\\CNFN20 NOT WRITTEN <<<<"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("PROGRAM ABORTED"), std::string::npos) << screen;
  const std::string& outcome = bbs.console.outcome();
  EXPECT_EQ(outcome.rfind("kestor: 2 of 3 menus written: C:\\PCB\\GEN\\CNFN10 (2 conferences), CNFN50 (8); "
                          "CNFN20 not written: ",
                          0),
            0u)
      << outcome;
  EXPECT_NE(outcome.find(blocked.why), std::string::npos) << outcome;
}

}  // namespace kesto::report::testing
