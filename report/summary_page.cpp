/*
 * Writes the closing page of totals: a heading with the board's title, then a framed box with a
 * line for each total. write_summary_page picks the lines from the security level and the columns
 * named in the field selection, and SummaryLines adds the indent, colours and frame. The texts
 * come padded from the caller, so a changed label must keep its length for the right edge to stay
 * straight.
 */
#include "report/summary_page.h"

#include <string>
#include <string_view>

#include "shared/box_chars.h"
#include "shared/menu_columns.h"
#include "shared/number_format.h"

namespace kesto::report {
namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }
// Totals through "###,###".
std::string f7(std::int64_t v) { return format_template(static_cast<double>(v), "###,###"); }

class SummaryLines {
 public:
  SummaryLines(TextWriter& out, const ConfigRecord& config) : out_(out), config_(config) {}

  // "@X0F" + 18 blanks + the box frame around one line of the page.
  Status boxed(ColorValue color, std::string_view text) {
    // The text must show as 38 characters: with the blank on either side it fills the 40 that
    // frame draws between the corners. Colour codes take no room on the screen and are not
    // counted.
    return out_.write_line(kIndent + box::kVertical + " " + ColorCode(color) + std::string(text) + "@X0F " +
                           box::kVertical);
  }
  Status total(ColorValue color, std::string_view label, std::int64_t value) {
    // Labels are 31 characters long, which with the 7 of f7 makes 38.
    return boxed(color, std::string(label) + f7(value));
  }
  Status network(std::string_view name, std::int64_t value) {
    // 4 blanks, a name already padded to 13, 7 digits' places and 14 blanks make 38.
    return boxed(config_.NetTitleColor, "    " + std::string(name) + f7(value) + blanks(14));
  }
  Status frame(char left, char right) {
    return out_.write_line(kIndent + left + std::string(40, box::kHorizontal) + right);
  }
  Status line(std::string_view text) { return out_.write_line(text); }

 private:
  inline static const std::string kIndent = "@X0F" + blanks(18);
  TextWriter& out_;
  const ConfigRecord& config_;
};

// Without its leading blanks, then blank-padded to 13 characters.
std::string network_label(const std::string& name) {
  // A name of blanks alone gives npos here, which min turns into the name's size, so that substr
  // returns an empty label instead of throwing.
  std::string label = name.substr(std::min(name.find_first_not_of(' '), name.size()));
  // Trailing blanks stay and count: "  FIDO  " leaves 6 characters and gets 7 more. The
  // subtraction is unsigned, so a label may not be longer than 13.
  return label + blanks(13 - label.size());
}

}  // namespace

Status write_summary_page(TextWriter& out, const MenuLayout& layout, const ReportTotals& totals) {
  const ConfigRecord& c = layout.config;
  SummaryLines page(out, c);
  KESTO_TRY(page.line(" "));
  KESTO_TRY(page.line(c.ClearScreen == 'Y' ? "@MORE@@CLS@" : "@MORE@ "));
  KESTO_TRY(page.line(ColorCode(c.BbsTitleColor) + " " + c.BbsTitle.str() + "@X07"));
  KESTO_TRY(page.line(" "));
  if (layout.security_level > 0) {
    KESTO_TRY(
        page.line("@X0F" + blanks(21) + "         Security Level:" + "@X0E" + format_free(layout.security_level)));
    KESTO_TRY(page.line(" "));
  }
  KESTO_TRY(page.line("@X0F" + blanks(21) + "C O N F E R E N C E S  S U M M A R Y"));
  KESTO_TRY(page.line(" "));
  KESTO_TRY(page.frame(box::kTopLeft, box::kTopRight));
  KESTO_TRY(page.total(c.NumTitleColor, " Total Conference Area's ......", totals.listed));
  if (selection_mentions(c.FieldSelection.str(), "BLT"))
    KESTO_TRY(page.total(c.BltTitleColor, " Total Bulletins ..............", totals.bulletins));
  if (selection_mentions(c.FieldSelection.str(), "SCR"))
    KESTO_TRY(page.total(c.ScrTitleColor, " Total Script Questionaires ...", totals.scripts));
  if (selection_mentions(c.FieldSelection.str(), "DIR"))
    KESTO_TRY(page.total(c.DirTitleColor, " Total File Directories .......", totals.directories));
  if (selection_mentions(c.FieldSelection.str(), "DOR"))
    KESTO_TRY(page.total(c.DorTitleColor, " Total DOOR's .................", totals.doors));
  if (selection_mentions(c.FieldSelection.str(), "MSG")) {
    KESTO_TRY(page.boxed(c.MsgTitleColor, "  ACTIVE MESSAGES" + blanks(21)));
    // Adds up the network lines as they are written, so the last line of the box is the sum of
    // those above it.
    std::int64_t grand_total = totals.messages_by_net[0];
    KESTO_TRY(page.network("Local" + blanks(8), totals.messages_by_net[0]));
    const auto& names = layout.net_names.entries;
    for (std::size_t n = 1; n < names.size(); ++n) {
      const std::string name = names[n].str();
      // An entry of 8 blanks gets no line, and its messages stay out of the grand total too.
      if (name == blanks(8)) continue;
      // The totals are sized apart from the name list, so a name past their end shows 0.
      const std::int64_t messages = n < totals.messages_by_net.size() ? totals.messages_by_net[n] : 0;
      KESTO_TRY(page.network(network_label(name), messages));
      grand_total += messages;
    }
    if (totals.other_messages > 0) {
      KESTO_TRY(page.network("Other" + blanks(8), totals.other_messages));
      grand_total += totals.other_messages;
    }
    KESTO_TRY(page.total(c.MsgTitleColor, "  Total Active Messages        ", grand_total));
  }
  return page.frame(box::kBottomLeft, box::kBottomRight);
}

}  // namespace kesto::report
