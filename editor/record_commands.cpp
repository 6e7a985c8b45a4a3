/*
 * Carries out the commands that change conference records, one at a time at the pointer or over a
 * range, and the jump to another conference. The sysop types conference numbers, which count from
 * 0, while records count from 1, so one is added on the way to the file. Field input goes through
 * one helper, which sets the flag that ends the main loop when no more keys can come. After a
 * change the cell or the whole page is drawn again, and whatever the prompts and the network list
 * covered is restored.
 */
#include "editor/record_commands.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "editor/drawing.h"
#include "editor/records.h"
#include "editor/sounds.h"
#include "shared/number_format.h"
#include "shared/ui/field_input.h"
#include "shared/ui/line_input.h"
#include "shared/ui/shown_color.h"

namespace kesto::editor {
namespace {

using namespace screen;

constexpr int kMaxNetId = kConfigNetworks;
constexpr int kNetworksPerRow = 6;
// Five columns for the number and eight for the name; six entries take 78 columns of the row.
constexpr int kNetworkEntryWidth = 13;
// Four rows of six hold 24 entries; a higher kMaxNetId would need more rows.
constexpr int kNetworkListRows = 4;
constexpr int kNetworkNumberWidth = 5;  // "  01 "
constexpr Color kNetworkNumberColor{14, 0};
constexpr Color kNetworkNameColor{10, 0};
constexpr Color kPromptColor{15, 0};
constexpr Color kNetPromptNameColor{30, 0};
constexpr Color kNetErrorColor{30, 0};
constexpr Color kNetIdTypedColor{31, 0};

constexpr int kNetPromptCol = 11, kNetErrorCol = 20, kJumpCol = 30;
// The input columns are where the underscores stand in the prompt texts. The paint prompt starts
// at column 1 and its first underscore is character 26; the assign prompt starts at column 6 and
// its first is character 13, so column 18. A changed text needs these changed with it.
constexpr int kPaintPromptCol = 1, kPaintFromCol = 26, kPaintToCol = 46;
constexpr int kAssignPromptCol = 6, kAssignNetCol = 18, kAssignFromCol = 39, kAssignToCol = 59;
constexpr std::size_t kNetIdLength = 2, kConferenceLength = 4;
constexpr Color kPaintColor{14, 0};
constexpr Color kAssignValueColor{11, 0};
constexpr int kPromptRowBlanks = 79;

// An empty optional means that the input has ended, not that the sysop cancelled: Esc comes back
// as a result with the outcome kCancelled.
std::optional<FieldResult> type_field(Editor& e, int row, int col, FieldType type, std::size_t length) {
  auto result = field_input(e.console, FieldSetup{row, col, type, length, DotsShown::kAtStart, sounds::kRefusal});
  if (!result) e.input_ended = true;
  return result;
}

void show_network_list(Editor& e) {
  Console& c = e.console;
  for (int i = 0; i < kNetworkListRows; ++i) c.fill(kNetworkListTop + i, 1, kScreenCols, kPlainColor);
  for (int k = 1; k <= kMaxNetId; ++k) {
    // Entries run along the row first: network 8 comes to the second row, column 14.
    const int row = kNetworkListTop + (k - 1) / kNetworksPerRow;
    const int col = 1 + (k - 1) % kNetworksPerRow * kNetworkEntryWidth;
    c.put(row, col, kNetworkNumberColor, "  " + std::string(k < 10 ? "0" : "") + std::to_string(k) + " ");
    const NetNameRecord* name = e.names.find(k);
    c.put(row, col + kNetworkNumberWidth, kNetworkNameColor, name ? name->str() : std::string(8, ' '));
  }
}

// The column under the pointer redrawn from the record as it is in the file.
void redraw_pointer_cell(Editor& e, std::uint32_t record_number) {
  // Draws from `current`, so the caller must have read this record into it just before.
  draw_cell(e, e.pointer.row, e.layout.columns[e.pointer.column], record_number, e.current, false);
  e.console.show_cursor(false);
}

void edit_description_here(Editor& e) {
  const std::uint32_t n = e.pointer_record();
  // One column of the width goes to the separator, so a description column narrower than 2 has no
  // room to type in.
  if (n == 0 || e.layout.desc_width < 2) {
    play(e.console, sounds::kNotEditable);
    return;
  }
  if (!read_record(e, n)) return;
  e.console.set_color(shown_color(e.current.DesColor));
  auto typed = type_field(e, e.pointer.row, e.pointer_col() + 1, FieldType::GEN,
                          static_cast<std::size_t>(e.layout.desc_width - 1));
  if (!typed) return;
  // Read again for the change: another program may have changed the record
  // while the sysop typed.
  if (typed->has_text())
    change_record(e, n, [&](ConfRecord& r) { r.ConfDesc.set(typed->text); });  // blank-padded: what stood beyond is gone
  // Done even when nothing was typed, so that the old description replaces what the input field
  // left in the cell.
  redraw_pointer_cell(e, n);
}

void edit_network(Editor& e) {
  Console& c = e.console;
  const std::uint32_t n = e.pointer_record();
  if (n == 0) {
    play(c, sounds::kNotEditable);
    return;
  }
  while (true) {
    // Leaves by way of the clean-up below, since an earlier round may already have put the network
    // list on the screen.
    if (!read_record(e, n)) break;
    show_network_list(e);
    c.put(kPromptRow, kNetPromptCol, kPromptColor, "Enter NetId Number (0-24) For the ");
    c.put(kPromptRow, c.col(), kNetPromptNameColor, e.current.ConfName.trimmed());
    c.put(kPromptRow, c.col(), kPromptColor, " Conference");
    c.set_color(kNetIdTypedColor);
    auto typed = type_field(e, e.pointer.row, e.pointer_col() + 1, FieldType::NUM, kNetIdLength);
    if (!typed) return;
    const long value = leading_number(*typed);
    // Two places let 25 to 99 be typed; these are refused and the whole question is asked again. 0
    // is accepted, though the list starts at 1.
    if (value > kMaxNetId) {
      c.fill(kPromptRow, 1, kPromptRowBlanks, kPlainColor);
      c.put(kPromptRow, kNetErrorCol, kNetErrorColor, "Error! NetId cannot be Greater than 24!");
      c.bell();
      c.show_cursor(false);  // no input is taken during the pause
      c.wait_seconds(2);
      continue;
    }
    // An empty field leaves the network as it is, whereas a typed 0 is stored.
    if (typed->has_text()) change_record(e, n, [&](ConfRecord& r) { r.NetId = static_cast<std::int16_t>(value); });
    redraw_pointer_cell(e, n);
    break;
  }
  c.fill(kPromptRow, 1, kPromptRowBlanks, kPlainColor);
  // Brings back the titles that the network list was drawn over.
  draw_title_box(e);
}

// The last conference of a range that ends at `to`: never past the list.
long range_end(const Editor& e, long to) { return std::min<long>(to, static_cast<long>(e.conference_count()) - 1); }

// Each record read as the file holds it just before its change; the range
// stops at the first that cannot be changed, one gone from the file too.
void change_range(Editor& e, long from, long to, const std::function<void(ConfRecord&)>& change) {
  // With 100 conferences, a range to 150 ends at 99. An empty list gives -1, and then, as when
  // `from` is above `to`, nothing is changed.
  const long last = range_end(e, to);
  for (long c = from; c <= last; ++c)
    if (!change_record(e, static_cast<std::uint32_t>(c + 1), change)) return;
}

}  // namespace

void edit_cell(Editor& e) {
  const MenuColumn* kind = e.pointer_column();
  if (kind && kind->code == ColumnCode::kDes)
    edit_description_here(e);
  else if (kind && kind->code == ColumnCode::kNet)
    edit_network(e);
  else
    play(e.console, sounds::kNotEditable);
}

void edit_description(Editor& e) {
  const auto& columns = e.layout.columns;
  auto des = std::find_if(columns.begin(), columns.end(),
                          [](const PlacedColumn& c) { return c.kind && c.kind->code == ColumnCode::kDes; });
  if (des == columns.end()) {
    play(e.console, sounds::kNotEditable);
    return;
  }
  // Removed while the pointer still has its old column; after the next line the separator would be
  // drawn in the wrong place.
  remove_list_pointer(e);
  e.pointer.column = static_cast<std::size_t>(des - columns.begin());
  draw_list_pointer(e, kPointerPlaced);
  edit_description_here(e);
}

void jump(Editor& e) {
  Console& c = e.console;
  // "Redo from start" and the prompt again scroll in the prompt and message
  // rows only: the list above and the status lines below stay as they are.
  c.set_band(kPromptRow, kMessageRow);
  c.locate(kPromptRow, kJumpCol);
  c.set_color(kPromptColor);
  auto number = input_number(c, "JUMP to Which Conference#?");
  // Set back before the check for ended input, so that no way out leaves scrolling confined to the
  // two rows.
  c.set_band(1, kScreenRows);
  if (!number) {
    e.input_ended = true;
    return;
  }
  c.fill(kMessageRow, 1, kScreenCols, kPlainColor);
  const double last = static_cast<double>(e.conference_count()) - 1;
  // Limited while still a double, so that any number typed fits the cast below. The lower limit is
  // applied last: an empty list makes `last` -1, and the result must still be 0.
  const double conference = std::max(0.0, std::min(round_half_even(*number), last));
  draw_page(e, static_cast<std::uint32_t>(conference));
}

void paint(Editor& e) {
  Console& c = e.console;
  const std::uint32_t n = e.pointer_record();
  const MenuColumn* kind = e.pointer_column();
  if (n == 0 || !kind) {
    play(c, sounds::kNotEditable);
    return;
  }
  c.put(kPromptRow, kPaintPromptCol, kPaintColor, " PAINT FROM Conference #:___ TO Conference #:___  ?<Esc>=CANCEL");
  auto from = type_field(e, kPromptRow, kPaintFromCol, FieldType::NUM, kConferenceLength);
  if (!from) return;
  // Stays empty when the first field was cancelled, so the one test below covers a cancel in
  // either field.
  std::optional<FieldResult> to;
  if (from->outcome != FieldResult::Outcome::kCancelled) {
    to = type_field(e, kPromptRow, kPaintToCol, FieldType::NUM, kConferenceLength);
    if (!to) return;
  }
  // `current` holds whichever record was read last, often that of the page's bottom row, so the
  // pointer's own record is read for its colour.
  if (to && to->outcome != FieldResult::Outcome::kCancelled && read_record(e, n)) {
    // A copy, because the changes that follow read other records into `current`.
    const ColorValue color = e.current.*kind->data_color;
    paint_range(e, leading_number(*from), leading_number(*to), *kind, color);
    if (!e.input_ended) draw_page(e, static_cast<std::uint32_t>(leading_number(*from)));
  }
  c.fill(kPromptRow, 1, kScreenCols, kPlainColor);
  c.show_cursor(false);
}

void paint_range(Editor& e, long from, long to, const MenuColumn& column, ColorValue color) {
  change_range(e, from, to, [&](ConfRecord& r) { r.*column.data_color = color; });
}

void assign_range(Editor& e, long from, long to, std::int16_t net_id) {
  change_range(e, from, to, [&](ConfRecord& r) { r.NetId = net_id; });
}

void assign_network(Editor& e) {
  Console& c = e.console;
  show_network_list(e);
  c.put(kPromptRow, kAssignPromptCol, kPromptColor,
        "Assign NET#:__ FROM Conference #:___ TO Conference #:___ <Esc>=CANCEL");
  // After a cancel the same page is drawn again; only a completed assignment moves it to the first
  // conference of the range.
  std::uint32_t top = e.page_top;
  auto typed = [&](int col, std::size_t length) {
    c.set_color(kAssignValueColor);
    return type_field(e, kPromptRow, col, FieldType::NUM, length);
  };
  // Ended input counts as cancelled here, so the steps below are skipped alike; the two are told
  // apart by `input_ended` further down.
  const auto cancelled = [](const std::optional<FieldResult>& r) {
    return !r || r->outcome == FieldResult::Outcome::kCancelled;
  };
  std::optional<FieldResult> net;
  while (true) {
    net = typed(kAssignNetCol, kNetIdLength);
    if (cancelled(net) || leading_number(*net) <= kMaxNetId) break;
    c.bell();
  }
  if (!cancelled(net)) {
    auto from = typed(kAssignFromCol, kConferenceLength);
    // A cancelled first field skips the second question.
    auto to = cancelled(from) ? std::nullopt : typed(kAssignToCol, kConferenceLength);
    if (!cancelled(from) && !cancelled(to)) {
      const auto net_id = static_cast<std::int16_t>(leading_number(*net));
      assign_range(e, leading_number(*from), leading_number(*to), net_id);
      top = static_cast<std::uint32_t>(leading_number(*from));
    }
  }
  // The screen is left as it stands, for the abort line is added to it when the program ends.
  if (e.input_ended) return;
  c.set_color(kPlainColor);
  c.fill(kPromptRow, 1, kScreenCols, kPlainColor);
  c.fill(kMessageRow, 1, kScreenCols, kPlainColor);
  c.show_cursor(false);
  draw_title_box(e);
  draw_page(e, top);
}

}  // namespace kesto::editor
