// Colours stepped with F1-F4: cells (written to KESTO.DAT at once), titles,
// header areas and boxes; the settings saved at Alt+X.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace kesto::testing {
namespace {

const ToneEvent kBlackSkip{450, 0.1}, kModeKey{1500, 0.2}, kChoice{1000, 0.15};

// Record 1 with its NUM colour (offset 102) set to `value`.
std::string first_record_with_num_color(std::int16_t value) {
  Golden c = fixture_conferences()[0];
  c.colors[0] = value;
  return golden(c);
}

TEST_F(EditorTest, ColourStepsOnACellReachTheRecordAtOnce) {
  struct Step {
    int key;
    std::int16_t value;  // the NUM colour after the key
    Color shown;
    bool black_skip;
  };
  // 15 on 0, F2: foreground 0 on black is skipped to 1; F1 from 1 on 0 to 15;
  // F4 to background 1; F3 back to 0, and again from 0 round to 7.
  for (const Step& s : {Step{2, 16, {1, 0}, true}, Step{1, 240, {15, 0}, true}, Step{4, 241, {15, 1}, false},
                        Step{3, 240, {15, 0}, false}, Step{3, 247, {15, 7}, false}}) {
    run(Keys{}.f(s.key));
    EXPECT_EQ(record(1), first_record_with_num_color(s.value)) << "F" << s.key;
    EXPECT_EQ(record(2), golden(fixture_conferences()[1]));
    EXPECT_TRUE(colored(11, 2, 4, s.shown)) << "F" << s.key;
    EXPECT_EQ(tones(), s.black_skip ? std::vector<ToneEvent>{kBlackSkip} : std::vector<ToneEvent>{});
    EXPECT_EQ(text(11, 1, 1), std::string(kPointer));
  }
}

TEST_F(EditorTest, StepsFromStoredOddValues) {
  // Conference 4's name colour has background 10: any step makes it 0.
  run(Keys{}.times(4, scan::kDown).ext(scan::kRight).f(2));
  EXPECT_EQ(record(5).substr(104, 2), std::string("\x40\x00", 2));
  EXPECT_TRUE(colored(15, 7, 13, {4, 0}));
  // Conference 3's number colour 0 shows 7 on 0; F2 gives 1 on 0.
  run(Keys{}.times(3, scan::kDown).f(2));
  EXPECT_EQ(record(4).substr(102, 2), std::string("\x10\x00", 2));
}

TEST_F(EditorTest, SteppingAZeroCountShowsItUntilThePageIsDrawnAgain) {
  run(Keys{}.ext(scan::kDown).times(3, scan::kRight).f(2));  // sysop's SCR, 7 on 0 -> 8 on 0
  EXPECT_EQ(text(12, 46, 4), "  0 ");
  EXPECT_TRUE(colored(12, 46, 4, {8, 0}));
  run(Keys{}.ext(scan::kHome));
  EXPECT_TRUE(colored(12, 46, 4, {0, 0}));
}

TEST_F(EditorTest, TitleColourMode) {
  run(Keys{}.alt('T'));
  EXPECT_EQ(text(23, 1, 79), " EDIT TITLES: Use Left/Right Arrow Keys to Select a FIELD.   <Esc> When Done   ");
  EXPECT_EQ(text(24, 1, 79), " F1-F4 to Change Fore/Back-Ground Colors, F6 to Toggle TitleBoxes On/Off       ");
  EXPECT_TRUE(colored(23, 1, 79, {0, 3}));
  EXPECT_TRUE(colored(24, 1, 79, {0, 3}));
  EXPECT_EQ(text(8, 1, 1), std::string(kPointer));
  EXPECT_EQ(color(8, 1), Color(31, 0));
  EXPECT_EQ(text(11, 1, 1), std::string(kV));  // the list pointer is away
  EXPECT_EQ(text(22, 25, 38), " Current Field:  Title Conf Number    ");
  EXPECT_TRUE(colored(22, 25, 16, {10, 6}));
  EXPECT_TRUE(colored(22, 41, 22, {31, 3}));

  // Left wraps to NET; F2 steps its title colour 9 on 7 to 10 on 7.
  run(Keys{}.alt('T').ext(scan::kLeft).f(2));
  EXPECT_EQ(text(8, 70, 1), std::string(kPointer));
  EXPECT_EQ(text(8, 1, 1), std::string(kV));
  EXPECT_EQ(color(8, 1), Color(9, 0));
  EXPECT_EQ(text(22, 41, 22), " Title NetWork Name   ");
  EXPECT_TRUE(colored(8, 71, 8, {10, 7}));
  EXPECT_TRUE(colored(9, 71, 8, {10, 7}));
  // Plain K and M act as Left and Right; ';' (59) as F1.
  run(Keys{}.alt('T').text("MM;"));
  EXPECT_EQ(text(8, 20, 1), std::string(kPointer));
  EXPECT_TRUE(colored(8, 21, 24, {2, 7}));  // DES 3 on 7 down to 2 on 7

  // F6 switches the title box; Esc ends the mode with the mode-key sound.
  run(Keys{}.alt('T').f(6).text("x").esc());
  EXPECT_EQ(text(7, 1, 80), std::string(80, ' '));
  EXPECT_EQ(text(22, 1, 80), std::string(80, ' '));
  EXPECT_EQ(text(8, 1, 1), " ");
  EXPECT_EQ(text(11, 1, 1), std::string(kPointer));
  EXPECT_EQ(color(11, 1), Color(31, 0));
  EXPECT_EQ(text(24, 1, 10), " ALT- D)es");
  EXPECT_EQ(tones(), (std::vector<ToneEvent>{kModeKey, kModeKey}));  // no key click in the mode
}

TEST_F(EditorTest, MenuColourMode) {
  run(Keys{}.alt('M'));
  EXPECT_EQ(text(23, 1, 79), " EDIT MENU: Use Left/Right Arrow Keys to Select a FIELD.    <Esc> When Done    ");
  EXPECT_EQ(text(24, 1, 79), " F1-F4 to Change Fore/Back-Ground Colors, F5 to Toggle MenuBoxes On/Off        ");
  EXPECT_EQ(text(2, 1, 1), std::string(kPointer));
  EXPECT_EQ(color(2, 1), Color(31, 0));
  EXPECT_EQ(text(22, 41, 22), " Menu BBS Name        ");
  struct Place {
    int rights, row, col;
    const char* name;
  };
  for (const Place& p : {Place{1, 4, 1, " Menu Cur Date & Time "}, Place{2, 4, 27, " Menu Title Area      "},
                         Place{3, 4, 51, " Menu UPD Date & Time "}, Place{4, 2, 1, " Menu BBS Name        "}}) {
    run(Keys{}.alt('M').times(p.rights, scan::kRight));
    EXPECT_EQ(text(p.row, p.col, 1), std::string(kPointer)) << p.rights;
    EXPECT_EQ(text(22, 41, 22), p.name);
  }
  // F2 on the BBS name: 15 on 4 steps round to 0 on 4. F5 switches the box.
  run(Keys{}.alt('M').f(2).f(5).esc());
  EXPECT_TRUE(colored(2, 2, 77, {0, 4}));
  EXPECT_EQ(text(1, 1, 79), std::string(79, ' '));
  EXPECT_EQ(text(2, 1, 1), " ");  // the pointer removed: the blank vertical
  EXPECT_EQ(text(11, 1, 1), std::string(kPointer));
  EXPECT_EQ(color(11, 1), Color(31, 0));
  EXPECT_EQ(text(23, 2, 4), "\u2191\u2192\u2193\u2190");
}

TEST_F(EditorTest, BoxChoice) {
  run(Keys{}.f(10));
  EXPECT_EQ(text(22, 20, 49), " Which Boxes? M)enu T)itles D)ata <Esc> to cancel");
  EXPECT_EQ(color(22, 20), Color(15, 3));
  EXPECT_EQ(color(22, 34), Color(30, 3));
  EXPECT_EQ(color(22, 35), Color(15, 3));
  EXPECT_EQ(color(22, 40), Color(30, 3));
  EXPECT_EQ(color(22, 48), Color(30, 3));
  EXPECT_TRUE(colored(22, 54, 15, {14, 3}));
  EXPECT_EQ(text(11, 1, 1), std::string(kV));

  // F10 again is a 0 (the choice sound) and then 68, "D".
  run(Keys{}.f(10).f(10));
  EXPECT_EQ(text(22, 1, 74), std::string(9, ' ') + "DataBOX Colors: F1/F2 ForeGround F3/F4 BackGround <Esc) When Done");
  EXPECT_TRUE(colored(22, 1, 74, {31, 1}));
  EXPECT_EQ(tones(), std::vector<ToneEvent>{kChoice});
  run(Keys{}.ext(scan::kDown).f(10).f(10).f(2).esc());
  EXPECT_EQ(color(15, 6), Color(4, 0));  // 3 on 0 stepped to 4 on 0, the page drawn again
  EXPECT_EQ(text(11, 1, 1), std::string(kPointer));
  EXPECT_EQ(color(11, 1), Color(31, 0));
  EXPECT_EQ(text(22, 1, 80), std::string(80, ' '));

  // Right arrow is 0 and 77, "M"; lower-case t chooses the title box.
  set_config(cfg::kMenuBoxColor, "\x77\x00");  // 7 on 7
  run(Keys{}.f(10).ext(scan::kRight).f(4));
  EXPECT_EQ(text(22, 10, 15), "MenuBOX Colors:");
  EXPECT_TRUE(colored(1, 1, 79, {7, 0}));
  run(Keys{}.f(10).text("t").f(1));
  EXPECT_EQ(text(22, 10, 16), "TitleBOX Colors:");
  EXPECT_TRUE(colored(7, 1, 79, {8, 0}));
  run(Keys{}.f(10).text("x").esc());
  EXPECT_EQ(tones(), std::vector<ToneEvent>{kChoice});
  EXPECT_EQ(text(22, 1, 80), std::string(80, ' '));
  EXPECT_EQ(color(11, 1), Color(31, 0));
}

TEST_F(EditorTest, AltXWritesExactlyTheChangedSettings) {
  std::string expected = fixture_config();
  EXPECT_EQ(run(Keys{}.alt('T').f(2).esc().f(8).f(9).f(5).f(10).text("D").f(4).esc().alt('X')), 0);
  put16(expected, cfg::kNumTitleColor, 2 * 16 + 7);
  expected[cfg::kZeroSuppress] = 'N';
  expected[cfg::kClearScreen] = 'N';
  expected[cfg::kMenuBox] = 'N';
  put16(expected, cfg::kDataBoxColor, 3 * 16 + 1);
  EXPECT_EQ(dir_.read("KESTO.CFG"), expected);
  EXPECT_EQ(dir_.read("KESTO.DAT"), data_bytes(fixture_conferences()));
  EXPECT_EQ(console_->screen_text(), std::string(25, '\n'));
}

TEST_F(EditorTest, ASaveThatWorksOnTheRetryLeavesNoErrorOnTheScreen) {
  const std::string settings = dir_.read("KESTO.CFG");
  auto settings_file_as = [this](bool folder, const std::string& bytes) {
    return [this, folder, bytes] {
      std::filesystem::remove_all(dir_.path() / "KESTO.CFG");
      dir_.write(folder ? "KESTO.CFG/inside" : "KESTO.CFG", bytes);
    };
  };
  // KESTO.CFG a folder for the first Alt+X, a file again for the second.
  auto failing_once = [&](ScriptedConsole& c) {
    c.push_action(settings_file_as(true, "x"));
    c.push_key(Key::extended(scan::kAltX));
    c.push_action(settings_file_as(false, settings));
    c.push_key(Key::extended(scan::kAltX));
  };
  EXPECT_EQ(run(Keys{}, editor::open_data_file, failing_once), 0);
  EXPECT_EQ(dir_.read("KESTO.CFG"), settings);
  EXPECT_EQ(console_->bell_count(), 1);
  EXPECT_EQ(console_->screen_text(), std::string(25, '\n'));
}

TEST_F(EditorTest, ASaveThatFailsSaysSoAndEscLeavesWithoutSaving) {
  std::filesystem::remove(dir_.path() / "KESTO.NET");
  // While the missing names are shown, KESTO.CFG becomes a folder that no
  // file can be renamed over.
  auto block_settings = [this](ScriptedConsole& c) {
    c.on_wait([this](double) {
      std::filesystem::remove(dir_.path() / "KESTO.CFG");
      dir_.write("KESTO.CFG/inside", "x");
    });
  };
  EXPECT_EQ(run(Keys{}.f(8).alt('X').text("a").alt('X').esc(), editor::open_data_file, block_settings), 1);
  EXPECT_EQ(text(25, 1, 80), padded("Error 75 WRITing KESTO.CFG!  Alt-X=Try Again  <Esc>=Exit Without Saving", 80));
  EXPECT_EQ(console_->bell_count(), 3);  // the missing names, then each failed save
  ASSERT_GE(tones().size(), 2u);
  EXPECT_EQ(tones()[tones().size() - 2], kModeKey);  // "a", before the second bell
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "KESTO.CFG"));
}

}  // namespace
}  // namespace kesto::testing
