/*
 * Turns the bytes of a display file into lines of coloured cells for a sink, acting on @ codes,
 * tabs, line ends and Ctrl-Z. Pieces come in through feed, which carries a code cut off at a
 * piece's end over to the next one, and finish must follow the last piece. Text is written into a
 * single line buffer at column_, with length_ marking how far it is filled; finish_line hands it
 * on and starts afresh.
 */
#include "viewer/display_interpreter.h"

#include <algorithm>
#include <limits>

namespace kesto::viewer {
namespace {

constexpr char kCtrlZ = 26;
constexpr int kTabWidth = 8;
// No code can be this long, so it cannot be mistaken for a number of bytes used.
constexpr std::size_t kNeedMore = std::numeric_limits<std::size_t>::max();
// The longest code, "@SYSDATE@": what a piece's end may cut off.
constexpr std::size_t kLongestCode = 9;

// The bytes that are not simply shown.
constexpr auto kActs = [] {
  std::array<bool, 256> acts{};
  for (char c : {'@', '\r', '\n', '\t', kCtrlZ}) acts[static_cast<std::uint8_t>(c)] = true;
  return acts;
}();

constexpr std::string_view kClear = "@CLS@";
constexpr std::string_view kMore = "@MORE@";
constexpr std::string_view kPromptsOff = "@POFF@";
constexpr std::string_view kPromptsOn = "@PON@";
constexpr std::string_view kDate = "@SYSDATE@";
constexpr std::string_view kTime = "@SYSTIME@";
constexpr std::string_view kMacroNames[] = {kClear, kMore, kPromptsOff, kPromptsOn, kDate, kTime};

// The value of each hex digit, either case; -1 for other bytes.
constexpr auto kHexValue = [] {
  std::array<signed char, 256> value{};
  value.fill(-1);
  for (int d = 0; d < 10; ++d) value['0' + d] = static_cast<signed char>(d);
  for (int d = 0; d < 6; ++d) value['A' + d] = value['a' + d] = static_cast<signed char>(10 + d);
  return value;
}();

int hex_digit(char c) { return kHexValue[static_cast<std::uint8_t>(c)]; }

}  // namespace

DisplayInterpreter::DisplayInterpreter(const MacroText& macros, LineSink& sink) : macros_(macros), sink_(sink) {}

void DisplayInterpreter::feed(std::string_view bytes) {
  if (ended_) return;
  if (!carry_.empty()) {
    // Only the cut-off code needs the start of the new piece joined to it.
    const std::size_t old = carry_.size();
    carry_.append(bytes.substr(0, std::min(bytes.size(), kLongestCode)));
    // With "@SYS" carried and "DATE@ hello" coming in, nine bytes are joined and all 13 are used;
    // 13 less the 4 old ones leaves "lo" to be read from the piece itself.
    const std::size_t used = read(carry_, false);
    if (used < old) {  // the new piece was too short to tell: all of it is carried
      carry_.erase(0, used);
      return;
    }
    carry_.clear();
    bytes.remove_prefix(std::min(bytes.size(), used - old));
  }
  const std::size_t used = read(bytes, false);
  carry_.assign(bytes.substr(used));
}

void DisplayInterpreter::finish() {
  if (!ended_) {
    std::string rest = std::move(carry_);
    carry_.clear();
    // With no piece to come, an unfinished code is shown as plain text.
    read(rest, true);
  }
  // A last line without a line end still reaches the sink, also when Ctrl-Z cut it short.
  if (length_ > 0) finish_line();
}

// Returns the number of bytes dealt with. It is less than the size only when a code is cut off and
// more may come; after Ctrl-Z the rest counts as used, so nothing is carried.
std::size_t DisplayInterpreter::read(std::string_view bytes, bool at_end) {
  std::size_t i = 0;
  while (i < bytes.size() && !ended_) {
    if (!kActs[static_cast<std::uint8_t>(bytes[i])]) {
      i = put_characters(bytes, i);
      continue;
    }
    switch (bytes[i]) {
      case '@': {
        std::size_t used = code(bytes.substr(i), at_end);
        if (used == kNeedMore) return i;
        // Only the @ itself is shown and reading goes on right behind it, so "@@CLS@" shows one @
        // and then clears the screen.
        if (used == 0) {
          put_run("@");
          used = 1;
        }
        i += used;
        continue;
      }
      // The length stays, so text that follows overwrites the line from its start and a shorter
      // text leaves the old tail standing.
      case '\r': column_ = 0; break;
      case '\n': line_end(); break;
      case '\t':
        if (column_ < kLineWidth) {
          starting_line();
          // From column 3 the stop is 8; near the right edge it is held at the last column, so a
          // tab never wraps.
          int stop = std::min((column_ / kTabWidth + 1) * kTabWidth, kLineWidth - 1);
          // Cells a tab passes over keep what was there: blanks.
          for (; length_ < stop; ++length_) cells_[static_cast<std::size_t>(length_)] = Cell{};
          column_ = std::max(column_, stop);
        }
        break;
      case kCtrlZ: ended_ = true; break;
    }
    ++i;
  }
  return ended_ ? bytes.size() : i;
}

// Returns the code's length once it was acted on, 0 when the bytes are no code, or kNeedMore when
// the piece ends too early to tell.
std::size_t DisplayInterpreter::code(std::string_view bytes, bool at_end) {
  if (bytes.size() >= 4 && (bytes[1] == 'X' || bytes[1] == 'x')) {
    const int high = hex_digit(bytes[2]), low = hex_digit(bytes[3]);
    if (high < 0 || low < 0) return 0;
    // 00 and FF are not colours: 00 saves the current colour and FF brings it back. Any other pair
    // is split, so "@X9E" gives background 1 and foreground 14 + 16 = 30, which blinks.
    if (high == 0 && low == 0) {
      saved_ = color_;
    } else if (high == 15 && low == 15) {
      color_ = saved_;
    } else {
      // High digit: background, 8-F the same background with a blinking
      // foreground; low digit: the foreground.
      color_ = Color{low + (high >= 8 ? 16 : 0), high & 7};
    }
    return 4;
  }
  for (std::string_view name : kMacroNames) {
    // Compares as much as is there, so a beginning such as "@SY" is recognised. The match is exact
    // in case: "@cls@" is plain text.
    const std::size_t known = std::min(bytes.size(), name.size());
    if (bytes.substr(0, known) != name.substr(0, known)) continue;
    if (known < name.size()) return at_end ? 0 : kNeedMore;  // cut off here, or by the end
    act_on(name);
    return name.size();
  }
  // "@X" and one digit: the next piece may hold the other.
  return bytes.size() < 4 && !at_end && (bytes.size() < 2 || bytes[1] == 'X' || bytes[1] == 'x') ? kNeedMore : 0;
}

void DisplayInterpreter::act_on(std::string_view macro) {
  if (macro == kClear) {
    clear_screen();
  } else if (macro == kMore) {
    // A prompt asked for by the file comes even while @POFF@ is in force, which holds back only
    // the automatic ones.
    more_prompt(false);
  } else if (macro == kPromptsOff || macro == kPromptsOn) {
    prompts_on_ = macro == kPromptsOn;
  } else {
    // Only the date and time names are left here. Their text is put as it is, without being
    // searched for codes.
    put_run(macro == kDate ? macros_.date : macros_.time);
  }
}

std::size_t DisplayInterpreter::put_characters(std::string_view bytes, std::size_t at) {
  std::size_t end = at;
  while (end < bytes.size() && !kActs[static_cast<std::uint8_t>(bytes[end])]) ++end;
  put_run(bytes.substr(at, end - at));
  return end;
}

void DisplayInterpreter::put_run(std::string_view text) {
  const std::uint8_t fg = color_.fg, bg = color_.bg;
  while (!text.empty()) {
    // Wrapping waits for the next character, so a line that is exactly full and then ended gives
    // one line and no empty one after it.
    if (column_ == kLineWidth) finish_line();  // the full line goes on below
    starting_line();
    const std::size_t take = std::min(text.size(), static_cast<std::size_t>(kLineWidth - column_));
    Cell* cell = &cells_[static_cast<std::size_t>(column_)];
    for (std::size_t k = 0; k < take; ++k) cell[k] = Cell{static_cast<std::uint8_t>(text[k]), fg, bg};
    column_ += static_cast<int>(take);
    length_ = std::max(length_, column_);
    text.remove_prefix(take);
  }
}

void DisplayInterpreter::line_end() {
  starting_line();
  finish_line();
}

// Asks only before anything is in the line, so an automatic prompt never splits one. line_end
// calls this too, as an empty line also takes up a row.
void DisplayInterpreter::starting_line() {
  if (length_ == 0 && column_ == 0 && prompts_on_ && rows_on_screen_ >= kRowsBeforePrompt) more_prompt(true);
}

void DisplayInterpreter::finish_line() {
  // The span points into the buffer that the next line overwrites, so a sink must copy the cells
  // it wants to keep.
  sink_.line(std::span<const Cell>(cells_.data(), static_cast<std::size_t>(length_)), after_clear_);
  ++lines_done_;
  ++rows_on_screen_;
  // The old cells need no wiping: column_ never lies beyond length_, so each cell is written anew
  // before it counts as part of the line.
  length_ = column_ = 0;
  after_clear_ = false;
}

void DisplayInterpreter::clear_screen() {
  // A half-filled line must go out before the flag is set, as finish_line would pass the clear on
  // with the wrong line and reset it.
  if (length_ > 0) finish_line();
  length_ = column_ = 0;
  rows_on_screen_ = 0;
  after_clear_ = true;
}

void DisplayInterpreter::more_prompt(bool automatic) {
  sink_.prompt(MorePrompt{lines_done_, length_, automatic});
  // Starts the count of rows again, so the next automatic prompt is a full screen away.
  rows_on_screen_ = 0;
}

ScreenLines interpret(std::string_view bytes, const MacroText& macros) {
  ScreenLines lines;
  DisplayInterpreter interpreter(macros, lines);
  interpreter.feed(bytes);
  interpreter.finish();
  return lines;
}

}  // namespace kesto::viewer
