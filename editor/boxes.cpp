/*
 * Switches the menu, title and data boxes on or off and steps their colours with the result in
 * view. The three boxes share one key loop, box_colors, which gets its text, its colour field and
 * its redraw routine from a BoxColors entry. box_choice takes the list pointer away, lets one box
 * be chosen and edited, then clears the message row and puts the pointer back. Changes are made in
 * e.config first and drawn from there.
 */
#include "editor/boxes.h"

#include <string_view>

#include "editor/colour_editing.h"
#include "editor/drawing.h"
#include "editor/sounds.h"
#include "shared/ui/single_key.h"

namespace kesto::editor {
namespace {

using namespace screen;

struct BoxColors {
  std::string_view text;
  // A pointer to member, so the entry can be constant while the record is reached through the
  // Editor at run time.
  ColorValue ConfigRecord::*color;
  void (*redraw)(Editor&);
};

constexpr Color kBoxColorsColor{31, 1};
constexpr int kBoxColorsLead = 9;  // blanks before the text

const BoxColors kMenuBoxColors{"MenuBOX Colors: F1/F2 ForeGround F3/F4 BackGround <Esc) When Done",
                               &ConfigRecord::MenuBoxColor, draw_menu_header};
const BoxColors kTitleBoxColors{"TitleBOX Colors: F1/F2 ForeGround F3/F4 BackGround <Esc) When Done",
                                &ConfigRecord::TitleBoxColor, draw_title_box};
const BoxColors kDataBoxColors{"DataBOX Colors: F1/F2 ForeGround F3/F4 BackGround <Esc) When Done",
                               &ConfigRecord::DataBoxColor, [](Editor& e) { draw_page(e, e.page_top); }};

void box_colors(Editor& e, const BoxColors& box) {
  Console& c = e.console;
  c.fill(kMessageRow, 1, kScreenCols, kPlainColor);
  c.fill(kMessageRow, 1, kBoxColorsLead, kBoxColorsColor);
  c.put(kMessageRow, kBoxColorsTextCol, kBoxColorsColor, box.text);
  // Ends on Esc or when no key comes any more; box_choice tells the two apart by e.input_ended.
  while (auto key = e.next_key()) {
    const std::uint8_t code = key_code(*key);
    if (auto direction = step_for_key(code)) {
      ColorValue& color = e.config.*box.color;
      color = step_color(c, *direction, color);
      box.redraw(e);
      continue;
    }
    play(c, sounds::kModeKey);
    if (code == keys::kEsc) break;
  }
}

void show_box_prompt(Console& c) {
  constexpr Color kText{15, 3}, kLetter{30, 3}, kCancel{14, 3};
  struct Piece {
    Color color;
    std::string_view text;
  };
  constexpr Piece kPieces[] = {
      {kText, " Which Boxes? "}, {kLetter, "M"}, {kText, ")enu "}, {kLetter, "T"},
      {kText, ")itles "},        {kLetter, "D"}, {kText, ")ata "}, {kCancel, "<Esc> to cancel"}};
  // The pieces follow one another from this one position, so a longer piece moves all that come
  // after it.
  c.locate(kMessageRow, kBoxChoiceCol);
  for (const Piece& piece : kPieces) {
    c.set_color(piece.color);
    c.print(piece.text);
  }
}

}  // namespace

void switch_menu_box(Editor& e) {
  flip_switch(e.config.MenuBox);
  draw_menu_header(e);
}

void switch_title_box(Editor& e) {
  flip_switch(e.config.TitleBox);
  draw_title_box(e);
}

void switch_data_box(Editor& e) {
  flip_switch(e.config.DataBox);
  draw_page(e, e.page_top);
}

void box_choice(Editor& e) {
  Console& c = e.console;
  remove_list_pointer(e);
  show_box_prompt(c);
  // Read as the DOS key bytes: an extended key is a 0, then its scan code
  // (F10 is "D", Right arrow "M").
  DosKeyBytes bytes;
  while (true) {
    auto byte = bytes.wait_byte(c);
    if (!byte) {
      e.input_ended = true;
      return;
    }
    const std::uint8_t choice = upper_key(Key::plain(*byte));
    if (choice == 'M')
      box_colors(e, kMenuBoxColors);
    else if (choice == 'T')
      box_colors(e, kTitleBoxColors);
    else if (choice == 'D')
      box_colors(e, kDataBoxColors);
    else if (choice != keys::kEsc) {
      // The leading 0 of an extended key ends up here: F10 sounds once, then its D picks the data
      // box.
      play(c, sounds::kChoice);
      continue;
    }
    break;
  }
  // Once the input has ended, the screen is left as it is.
  if (e.input_ended) return;
  c.fill(kMessageRow, 1, kScreenCols, kPlainColor);
  draw_list_pointer(e, kPointerPlaced);
}

}  // namespace kesto::editor
