// kestov's view of a device that never ends.
#include "viewer/terminal_view.h"

#include <gtest/gtest.h>

#include "shared/console/scripted_console.h"
#include "tests/support/scripted_run.h"
#include "tests/viewer/display_text.h"
#include "viewer/display_file.h"
#include "viewer/pager.h"

namespace kesto::viewer::testing {
namespace {

// A device that never ends: the view reads only what it keeps, and End (which
// wants the whole file) comes back.
TEST(CutView, EndOnADeviceThatNeverEndsStopsAtTheLinesKept) {
  ScreenLines lines;
  auto reader = DisplayReader::open("/dev/zero", kMacros, lines);
  ASSERT_TRUE(reader) << describe(reader.error());
  ScriptedConsole console;
  console.push_extended(scan::kEnd);
  show_display(console, lines, "zero", [&reader] { return (*reader)->read_more(); });
  EXPECT_TRUE(lines.cut());
  EXPECT_EQ(lines.size(), kMostViewLines);
  EXPECT_EQ(console.row_text(25).substr(0, 57), " zero  lines 199977-200000, the rest is not shown, (Q)uit");
}

}  // namespace
}  // namespace kesto::viewer::testing
