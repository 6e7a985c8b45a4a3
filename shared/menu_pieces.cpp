/*
 * Builds the menu's header, its column title box and its cell texts as strings. Header and title
 * box are made of lines, each a row of pieces that pair a colour with a text; line_text joins the
 * texts when colours are not wanted. title_box takes its columns from a ColumnLayout, while
 * cell_text lets add_cell_text fill a StringCell and then takes the string out. Without a box,
 * blanks replace the frame characters, so the widths stay the same.
 */
#include "shared/menu_pieces.h"

#include "shared/box_chars.h"
#include "shared/number_format.h"

namespace kesto {
namespace {

// The three areas and the two joints between them fill the title's width: 25 + 1 + 23 + 1 + 27 =
// 77. The two edges make it 79, which is kRowWidth, so a change to one width must be balanced in
// another.
constexpr int kDateAreaWidth = 25;
constexpr int kHeadingAreaWidth = 23;
constexpr int kUpdatedAreaWidth = 27;
constexpr int kTitleWidth = 77;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }
std::string rule(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), box::kHorizontal); }

// A line of the header box across the three areas, or 79 blanks.
std::string header_border(bool boxed, char left, char joint, char right) {
  if (!boxed) return blanks(kRowWidth);
  return left + rule(kDateAreaWidth) + joint + rule(kHeadingAreaWidth) + joint + rule(kUpdatedAreaWidth) + right;
}

// The target add_cell_text writes to; it gathers plain text without colours.
class StringCell {
 public:
  void add(std::string_view text) { text_ += text; }
  template <std::size_t N>
  void add_first(const FixedText<N>& field, std::size_t width) {
    // Copies at most the N bytes the field has and does not pad, so a larger width adds no blanks.
    text_.append(field.bytes.begin(), field.bytes.begin() + static_cast<std::ptrdiff_t>(std::min(width, N)));
  }
  void add_blanks(std::size_t count) { text_.append(count, ' '); }
  void add_number(std::int64_t value, std::size_t places) {
    // The template has one # for each place: 3 places give "###".
    text_ += format_template(static_cast<double>(value), std::string(places, '#'));
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace

// Keeps the last two digits: 1995 gives "95" and 7 gives "07". Adding 100 before the second
// remainder brings a negative value into range, so -1 gives "99".
std::string two_digits(int value) {
  value = ((value % 100) + 100) % 100;
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::string line_text(const MenuLine& line) {
  std::string text;
  for (const MenuPiece& piece : line) text += piece.text;
  return text;
}

std::array<MenuLine, 6> menu_header(const ConfigRecord& c, const HeaderClock& clock) {
  const bool boxed = c.MenuBox == 'Y';
  const MenuPiece v{c.MenuBoxColor, boxed ? std::string{box::kVertical} : " "};
  const LocalDateTime& at = clock.updated;
  const std::string date = two_digits(at.month) + "/" + two_digits(at.day) + "/" + two_digits(at.year);
  const std::string time = two_digits(at.hour) + ":" + two_digits(at.minute) + (at.hour < 12 ? " AM" : " PM");
  MenuLine middle{v, {c.MenuHeadingColor, "        M E N U        "}};
  // Level 0 keeps the M E N U heading. Another level replaces it with 17 characters of label, 4
  // places and 2 blanks, which fill the same 23 columns.
  if (clock.security_level != 0) {
    // The level stands in light grey, not in the heading's colour.
    middle.back().text.clear();
    middle.push_back({kPlainColorValue, "  Security Level:" + format_template(clock.security_level, "####") + "  "});
  }
  // time_area, like date_area below, goes in as it stands; it must be 25 characters wide for the
  // edges to line up.
  MenuLine time_line{v, {c.DateTimeColor, clock.time_area}};
  time_line.insert(time_line.end(), middle.begin(), middle.end());
  // 14 blanks, "at: ", 8 characters of time and a closing blank make the 27 of the right-hand
  // area.
  time_line.insert(time_line.end(), {v, {c.UpdatedColor, blanks(14) + "at: " + time + " "}, v});
  std::string top = boxed ? box::kTopLeft + rule(kTitleWidth) + box::kTopRight : blanks(kRowWidth);
  return {{
      {{c.MenuBoxColor, std::move(top)}},
      {v, {c.BbsTitleColor, c.BbsTitle.str()}, v},
      {{c.MenuBoxColor, header_border(boxed, box::kLeftTee, box::kDownTee, box::kRightTee)}},
      {v,
       {c.DateTimeColor, clock.date_area},
       v,
       {c.MenuHeadingColor, " C O N F E R E N C E S "},
       v,
       {c.UpdatedColor, blanks(9) + "Updated: " + date + " "},
       v},
      std::move(time_line),
      {{c.MenuBoxColor, header_border(boxed, box::kBottomLeft, box::kUpTee, box::kBottomRight)}},
  }};
}

std::array<MenuLine, 4> title_box(const ConfigRecord& config, const ColumnLayout& layout, TitleSet set, bool boxed) {
  std::array<MenuLine, 4> lines;
  auto& [top, first_titles, second_titles, bottom] = lines;
  const ColorValue frame = config.TitleBoxColor;
  for (const PlacedColumn& column : layout.columns) {
    // Unknown codes kept by the layout have no titles and no width, so they leave no trace in the
    // box.
    if (!column.kind) continue;
    const MenuColumn& kind = *column.kind;
    const int width = title_width(kind, layout.desc_width, set);
    const auto titles = column_titles(kind, width, set);
    // The frame's colour is set once, by the first column's corner.
    const bool first = top.empty();
    // The rule is as wide as the titles below it, so each tee stands over a vertical: NUM gives a
    // corner and 4 rule characters.
    top.push_back({first ? std::optional(frame) : std::nullopt, (first ? box::kTopLeft : box::kDownTee) + rule(width)});
    bottom.push_back(
        {first ? std::optional(frame) : std::nullopt, (first ? box::kBottomLeft : box::kUpTee) + rule(width)});
    first_titles.push_back({frame, std::string{box::kVertical}});
    first_titles.push_back({config.*kind.title_color, titles[0]});
    second_titles.push_back({frame, std::string{box::kVertical}});
    second_titles.push_back({config.*kind.title_color, titles[1]});
  }
  top.push_back({std::nullopt, std::string{box::kTopRight}});
  first_titles.push_back({frame, std::string{box::kVertical}});
  second_titles.push_back({frame, std::string{box::kVertical}});
  bottom.push_back({std::nullopt, std::string{box::kBottomRight}});
  // The box characters lie at 128 and above. The cast matters where char is signed: they would be
  // negative there and fail the test.
  if (!boxed)
    for (MenuLine& line : lines)
      for (MenuPiece& piece : line)
        for (char& ch : piece.text)
          if (static_cast<unsigned char>(ch) >= 128) ch = ' ';
  return lines;
}

std::string cell_text(const MenuColumn& kind, const ConfRecord& record, std::uint32_t conf_number,
                      const CellRule& rule) {
  return add_cell_text(StringCell{}, kind, record, conf_number, rule).take();
}

}  // namespace kesto
