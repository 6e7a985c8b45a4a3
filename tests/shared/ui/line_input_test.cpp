// The line input: echo, Backspace, and numbers asked again after "Redo from start".
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shared/console/scripted_console.h"
#include "shared/ui/line_input.h"

namespace kesto {
namespace {

// Keys are queued on a scripted console before the input function runs, then both the returned
// value and the text left on the screen are checked. Once the queue is empty a read gives nullopt,
// which is how a refused answer shows.
TEST(ConsoleInput, LineInputEchoesAndBackspaceCorrects) {
  ScriptedConsole con;
  con.locate(10, 1);
  con.print("Name? ");
  con.push_keys("Bobx");
  con.push_key(Key::plain(keys::kBackspace));
  con.push_extended(scan::kUp);  // not text: ignored
  con.push_keys("b");
  con.push_key(Key::plain(keys::kEnter));
  EXPECT_EQ(input_line(con), "Bobb");
  // The second b lands on the cell the x held, and the two blanks show that Up left nothing
  // behind.
  EXPECT_EQ(con.text_at(10, 1, 12), "Name? Bobb  ");
  EXPECT_EQ(con.row(), 11);
  EXPECT_EQ(con.col(), 1);
  EXPECT_EQ(input_line(con), std::nullopt);
}

TEST(ConsoleInput, NumberInputAsksAgainAfterRedoFromStart) {
  ScriptedConsole con;
  con.push_line("12x");
  con.push_line(" -3.5 ");
  EXPECT_EQ(input_number(con, "Level? "), -3.5);
  EXPECT_EQ(con.text_at(1, 1, 10), "Level? 12x");
  EXPECT_EQ(con.text_at(2, 1, 15), "Redo from start");
  EXPECT_EQ(con.text_at(3, 1, 13), "Level?  -3.5 ");
}

TEST(ConsoleInput, NumberForms) {
  struct Case {
    const char* typed;
    std::optional<double> value;  // nullopt: asked again
  } cases[] = {{"", 0},       {"   ", 0},  {"42", 42}, {"+7", 7},  {".5", 0.5}, {"1E3", 1000}, {"2d2", 200},
               {"1E999", {}}, {"1,2", {}}, {"-", {}},  {"1e", {}}, {"abc", {}}, {"4 2", {}}};
  // A fresh console holds just one line, so a refused text such as "1e" finds no second answer and
  // yields nullopt.
  for (const auto& c : cases) {
    ScriptedConsole con;
    con.push_line(c.typed);
    auto got = input_number(con);
    EXPECT_EQ(got, c.value) << '"' << c.typed << '"';
  }
}

}  // namespace
}  // namespace kesto
