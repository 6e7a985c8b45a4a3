// The update run end to end: start-up, reconciliation of each conference
// with its record, the progress lines, the ending.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/update/pcboard_tree.h"

namespace kesto::testing {
namespace {

using UpdateRun = PcboardTree;

TEST_F(UpdateRun, FirstRunCreatesEveryConferenceAsNew) {
  // A bulletin list takes 30 bytes an entry, so 90 bytes count as 3, the second of the five counts
  // (scripts, bulletins, directories, doors, messages).
  put("C:\\PCB\\MAIN\\BLT.LST", std::string(90, 'B'));
  cnames({{.name = "Main Board", .echo = "0", .security = "10", .bulletins = "C:\\PCB\\MAIN\\BLT.LST"},
          {.name = "Echo Chat", .echo = "-1", .security = "20"}});

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_FALSE(outcome.hand_over_to_report);
  EXPECT_EQ(data(), golden({.name = "Main Board", .counts = {0, 3, 0, 0, 0}, .security = 10}) +
                        golden({.name = "Echo Chat", .net = -1, .security = 20}));
}

// One table row: the single record in KESTO.DAT before the run, the single CNAMES block, and the
// record expected afterwards. case_name becomes part of the test's name, so it must be unique and
// hold only letters and digits.
struct Reconciliation {
  const char* case_name;
  Golden stored;
  Conference listed;
  Golden expected;
};

const Golden kKnown{.name = "Programming",
                    .desc = "All about code",
                    .net = 3,
                    .colors = {240, 241, 242, 243, 244, 245, 246, 247, 248},
                    .reserved = {1, 2, 3, 4},
                    .security = 5};

// Takes its record by value, so change alters a copy and kKnown stays as it is for the other rows.
Golden with(Golden g, auto change) {
  change(g);
  return g;
}

const Reconciliation kReconciliations[] = {
    {"Unchanged",
     kKnown,
     {.name = "Programming", .echo = "7", .security = "30"},
     with(kKnown, [](Golden& g) { g.security = 30; })},
    {"CaseOnlyChangeIsNoRename",
     kKnown,
     {.name = "PROGRAMMING", .echo = "7"},
     with(kKnown,
          [](Golden& g) {
            // Names are compared without regard to case, but the spelling in CNAMES is the one
            // stored.
            g.name = "PROGRAMMING";
            g.security = 0;
          })},
    {"Renamed",
     kKnown,
     {.name = "Hardware", .echo = "-1", .security = "40"},
     {.name = "Hardware",
      .desc = "RENAMED CONFERENCE! NEED DESC FROM SYSOP!",
      .net = -1,
      .colors = {244, 244, 244, 244, 244, 244, 244, 244, 244},
      .reserved = {1, 2, 3, 4},
      .security = 40}},
    {"ZeroColoursBecome112AndEmptyDescQuestionMarks",
     with(kKnown,
          [](Golden& g) {
            // Zero bytes stand for fields never filled in. Each zero colour is replaced by itself,
            // and the colours already set stay.
            g.desc = std::string(77, '\0');
            g.colors = {0, 241, 0, 243, 0, 0, 0, 0, 248};
          }),
     {.name = "programming", .security = "5"},
     with(kKnown,
          [](Golden& g) {
            g.name = "programming";
            g.desc = std::string(77, '?');
            g.colors = {112, 241, 112, 243, 112, 112, 112, 112, 248};
          })},
    {"NameComparedAndStoredBy13Characters",
     with(kKnown, [](Golden& g) { g.name = "International"; }),
     {.name = "InternationalNews", .echo = "9", .security = "5"},
     with(kKnown, [](Golden& g) { g.name = "International"; })},
    {"EmptyNameStoredAsBlanks",
     with(kKnown, [](Golden& g) { g.name = std::string(13, ' '); }),
     {.name = "", .security = "5"},
     with(kKnown, [](Golden& g) { g.name = std::string(13, ' '); })},
    {"NumbersOutOfRangeStoreTheNearest",
     with(kKnown, [](Golden& g) { g.name = "Old"; }),
     {.name = "New", .echo = "99999", .security = "-70000"},
     {.name = "New",
      .desc = "RENAMED CONFERENCE! NEED DESC FROM SYSOP!",
      .net = 32767,
      .colors = {244, 244, 244, 244, 244, 244, 244, 244, 244},
      .reserved = {1, 2, 3, 4},
      .security = -32768}},
    {"NeverWrittenRecordIsNewAndNumbersRoundHalfToEven",
     with(kKnown, [](Golden& g) { g.name = std::string(13, '\0'); }),
     {.name = "Fresh", .echo = "  2.5 nets", .security = "12.5"},
     {.name = "Fresh", .net = 2, .security = 12}},
};

class Reconcile : public PcboardTree, public ::testing::WithParamInterface<Reconciliation> {};

TEST_P(Reconcile, StoresTheRecordOfTheTable) {
  const auto& c = GetParam();
  dir_.write("KESTO.DAT", golden(c.stored));
  cnames({c.listed});
  run();
  // Compares the whole file, so a change to a field that the row does not mention fails as well.
  EXPECT_EQ(data(), golden(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, Reconcile, ::testing::ValuesIn(kReconciliations),
                         [](const auto& test) { return test.param.case_name; });

TEST_F(UpdateRun, KnownConferenceKeepsNetIdNewOneTakesLine6) {
  dir_.write("KESTO.DAT", golden(kKnown));
  cnames({{.name = "Programming", .echo = "-1", .security = "5"}, {.name = "Added", .echo = "-1"}});
  run();
  EXPECT_EQ(get16(record(data(), 1), 100), 3);
  EXPECT_EQ(get16(record(data(), 2), 100), -1);
}

TEST_F(UpdateRun, ProgressLinesShowNameAndCountsFromColumn25) {
  put("C:\\PCB\\BLT.LST", std::string(90, 'B'));
  // The second name is longer than its space on the screen, columns 11 to 24, and is cut there to
  // 14 characters, one more than the record stores. The third is empty and must leave the columns
  // after it in place.
  cnames({{.name = "Main Board", .security = "0", .bulletins = "C:\\PCB\\BLT.LST"},
          {.name = "A Name Running Past Column 24", .security = "110"},
          {.name = ""}});
  run();

  EXPECT_EQ(console_.text_at(1, 30, 27), " Kesto UPDate Processing...");
  EXPECT_EQ(console_.cell(1, 31).fg, 11);
  EXPECT_EQ(console_.cell(1, 31).bg, 6);
  const int main_row = row_starting("CONF#   0 Main Board");
  // row_starting gives 0 when nothing matches, and the checks below need a real row, so the test
  // stops here.
  ASSERT_NE(main_row, 0) << console_.screen_text();
  EXPECT_EQ(console_.row_text(main_row),
            "CONF#   0 Main Board     Scr:  0 Blt:  3 Dir:  0 Dor:  0 Msg:   0  Sec:  0 O.K" + std::string(2, ' '));
  EXPECT_EQ(console_.cell(main_row, 40).fg, 14);  // a count above 0 in yellow
  // Column 32 holds the script count, a 0, which stays light grey.
  EXPECT_EQ(console_.cell(main_row, 32).fg, 7);
  EXPECT_EQ(console_.cell(main_row, 34).fg, 7);  // labels light grey
  EXPECT_EQ(console_.row_text(main_row + 1).substr(0, 30), "CONF#   1 A Name Running Scr: ");
  EXPECT_EQ(console_.text_at(main_row + 1, 66, 13), "  Sec:110 O.K");
  EXPECT_EQ(console_.text_at(main_row + 2, 1, 30), "CONF#   2" + std::string(16, ' ') + "Scr: ");
}

TEST_F(UpdateRun, CountAndNumbersOverTheTemplateShowWithPercent) {
  put("C:\\PCB\\BLT.LST", "");
  // Extending the file gives it 1,200,000 bytes without writing them. That is 40000 entries, more
  // than a signed 16-bit field can hold, so 32767 is stored.
  std::filesystem::resize_file(host("C:\\PCB\\BLT.LST"), 30 * 40000);
  cnames({{.name = "Main Board", .security = "1000", .bulletins = "C:\\PCB\\BLT.LST"}});
  run();
  EXPECT_EQ(get16(record(data(), 1), 92), 32767);
  const int row = row_starting("CONF#   0");
  // A number too wide for its three places is shown whole behind a percent sign. %32767 takes six
  // columns instead of three, which moves Sec from column 66 to 69; %1000 then ends at column 79
  // and pushes O.K onto the next row.
  EXPECT_EQ(console_.text_at(row, 33, 11), " Blt:%32767");
  EXPECT_EQ(console_.cell(row, 43).fg, 14);
  EXPECT_EQ(console_.text_at(row, 69, 11), "  Sec:%1000");
  EXPECT_EQ(console_.text_at(row + 1, 1, 3), "O.K");  // the line wraps as on DOS
}

// A CNAMES that ends inside a block: the lines that are missing count as
// empty, and the conference is still written.
TEST_F(UpdateRun, CnamesEndingInsideABlockReadsMissingLinesAsEmpty) {
  put("C:\\PCB\\MSGS", message_base({0, 0, 0x20, 0x84}));
  auto lines = block_lines({.name = "Main Board"});
  lines.resize(12);
  lines[5] = "7";
  lines[9] = "C:\\PCB\\MSGS";
  // A complete block goes first, to show that the short one does not disturb the record before it.
  std::string text = cnames_text({{.name = "First", .security = "3"}});
  for (const auto& line : lines) text += line + "\r\n";
  put(kCnames, text);

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(data(), golden({.name = "First", .security = 3}) +
                        golden({.name = "Main Board", .counts = {0, 0, 0, 0, 10}, .net = 7}));
}

TEST_F(UpdateRun, BinaryJunkAndLongLinesAreReadWithoutHarm) {
  std::string junk;
  // 37 is odd, so each run of 256 steps gives every byte value once, among them NUL, CR, LF and
  // Ctrl-Z in the middle of the text.
  for (int i = 0; i < 4000; ++i) junk += static_cast<char>((i * 37) % 256);
  junk += std::string(100000, 'L') + "\r\n" + std::string(70, '\0') + "\n\r\x1A";
  put(kCnames, junk);

  auto outcome = run();

  EXPECT_EQ(outcome.exit_status, 0);
  const std::string dat = data();
  ASSERT_FALSE(dat.empty());
  // What the junk decodes to is left open; the file must only consist of whole records.
  EXPECT_EQ(dat.size() % 126, 0u);
  // The description follows the 13-byte name and is 77 bytes long. A new record has it filled with
  // question marks.
  EXPECT_EQ(dat.substr(13, 77), std::string(77, '?'));
}

TEST_F(UpdateRun, CtrlZAfterTheLastBlockEndsTheFile) {
  // The Ctrl-Z must not be taken for the name line of a second conference.
  put(kCnames, cnames_text({{.name = "Main Board"}}) + "\x1A");
  run();
  EXPECT_EQ(data(), golden({.name = "Main Board"}));
}

TEST_F(UpdateRun, EmptyCnamesShrinksTheDataFileToNothing) {
  dir_.write("KESTO.DAT", golden(kKnown) + golden(kKnown) + golden(kKnown));
  put(kCnames, "");
  auto outcome = run();
  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(data(), "");
  // The shrink message must show the old count and a new count of 0.
  EXPECT_NE(console_.row_text(14).find("Previous Data Conferences= 3  NOW= 0 "), std::string::npos);
}

TEST_F(UpdateRun, MoreConferencesThanRecordsAppends) {
  dir_.write("KESTO.DAT", golden(kKnown));
  cnames({{.name = "Programming", .security = "5"}, {.name = "Second"}});
  run();
  // The first record has to come through unchanged while the second is added behind it.
  EXPECT_EQ(data(), golden(kKnown) + golden({.name = "Second"}));
}

struct HandOver {
  const char* case_name;
  std::vector<std::string> args;
  bool hands_over;
};

class CommandLine : public PcboardTree, public ::testing::WithParamInterface<HandOver> {};

TEST_P(CommandLine, SlashRInAnyCaseHandsOverToTheReport) {
  cnames({{.name = "Main Board"}});
  auto outcome = run(GetParam().args);
  EXPECT_EQ(outcome.hand_over_to_report, GetParam().hands_over);
  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(data().size(), 126u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine,
                         ::testing::Values(HandOver{"Upper", {"/R"}, true}, HandOver{"Lower", {"/r"}, true},
                                           HandOver{"AmongOthers", {"X", "/r"}, true}, HandOver{"None", {}, false},
                                           HandOver{"OtherSwitch", {"/Q"}, false}),
                         [](const auto& test) { return test.param.case_name; });

TEST_F(UpdateRun, MissingConfigurationWaitsForAKeyAndNeverHandsOver) {
  std::filesystem::remove(dir_.path() / "KESTO.CFG");
  // /R is given on purpose: without a configuration the report must not be started even when it
  // was asked for.
  auto outcome = run({"/R"});
  EXPECT_NE(outcome.exit_status, 0);
  EXPECT_FALSE(outcome.hand_over_to_report);
  EXPECT_EQ(console_.text_at(12, 25, 45), "KESTOU: Error! No ConFiGuration File Found...");
  EXPECT_EQ(console_.bell_count(), 1);
  // The configuration is checked before the data file is created, so a failed start leaves no
  // empty KESTO.DAT behind.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "KESTO.DAT"));
}

// damage is a plain function pointer, so the lambdas in the table cannot capture and work through
// the tree they are given. waited is the total number of seconds the run spends waiting on the
// scripted console.
struct StartUpFailure {
  const char* case_name;
  void (*damage)(PcboardTree& tree);
  const char* message;
  double waited;
};

const StartUpFailure kStartUpFailures[] = {
    {"ShortConfiguration", [](PcboardTree& t) { t.dir_.write("KESTO.CFG", "too short"); }, "ConfigFile READ Error!", 0},
    {"ConfigurationIsAFolder",
     [](PcboardTree& t) {
       // The file must go first, as create_directory does not replace a file with a folder.
       std::filesystem::remove(t.dir_.path() / "KESTO.CFG");
       std::filesystem::create_directory(t.dir_.path() / "KESTO.CFG");
     },
     "KESTOU: Error! No ConFiGuration File Found...", 0},
    {"DataFileIsAFolder", [](PcboardTree& t) { std::filesystem::create_directory(t.dir_.path() / "KESTO.DAT"); },
     "KESTO.DAT File OPEN Error!", 0},
    {"CnamesMissing", [](PcboardTree& t) { std::filesystem::remove(t.host(PcboardTree::kCnames)); },
     "CNAMES File Could NOT be OPENed!", 3},
    {"CnamesFolderMissing", [](PcboardTree& t) { std::filesystem::remove_all(t.host("C:\\PCB\\MAIN")); },
     "CNAMES File Could NOT be OPENed!", 3},
};

class StartUpFails : public PcboardTree, public ::testing::WithParamInterface<StartUpFailure> {};

TEST_P(StartUpFails, ShowsItsMessageWritesNothingAndStillHandsOver) {
  cnames({{.name = "Main Board"}});
  // Runs after cnames so that a row can delete the listing, or the folder it is in.
  GetParam().damage(*this);
  auto outcome = run({"/r"});
  EXPECT_NE(outcome.exit_status, 0);
  EXPECT_TRUE(screen_has(GetParam().message)) << console_.screen_text();
  EXPECT_EQ(console_.waited_seconds(), GetParam().waited);
  EXPECT_GE(console_.bell_count(), 1);
  EXPECT_FALSE(screen_has("CONF#"));
  // A folder in place of KESTO.CFG counts as no configuration at all, the one row that does not
  // hand over. A file that is too short still does.
  const bool missing_config = std::string(GetParam().case_name) == "ConfigurationIsAFolder";
  EXPECT_EQ(outcome.hand_over_to_report, !missing_config);
  const auto dat = dir_.path() / "KESTO.DAT";
  // KESTO.DAT may be absent, a folder or an empty file. is_regular_file is asked first because
  // file_size throws for a missing path.
  EXPECT_TRUE(!std::filesystem::is_regular_file(dat) || std::filesystem::file_size(dat) == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpFails, ::testing::ValuesIn(kStartUpFailures),
                         [](const auto& test) { return test.param.case_name; });

}  // namespace
}  // namespace kesto::testing
