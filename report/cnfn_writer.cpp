/*
 * Writes the conference menu as text with @-codes and box characters, piece by piece through one
 * TextWriter. The constructor prepares the column layout and the colour pieces that all rows
 * share. The header must come before the headings and the rows, because it sets the line count
 * that they add to. Every row first passes start_row, which breaks the page and repeats the
 * headings once the count goes past LinesPerScreen. A row is either formatted straight into the
 * writer's room or copied there from text that format_row made earlier.
 */
#include "report/cnfn_writer.h"

#include <algorithm>

#include "report/box_chars.h"
#include "report/report_totals.h"
#include "shared/number_format.h"
#include "shared/text.h"

namespace kesto::report {
namespace {

constexpr std::string_view kResetColor = "@X07";
constexpr std::string_view kClearCode = "@X07@CLS@";
// Rows ask the writer for kRowRoom bytes in one go, so that room has to fit its buffer.
static_assert(kRowRoom <= TextWriter::kBufferSize);
const RowPiece kRowEnd(std::string(kResetColor) + "\r\n");

// A negative width gives an empty string; cast as it is, it would become a huge size.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }
std::string rule(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), box::kHorizontal); }
// Keeps the last two digits and the leading zero, for values of 0 or more: 7 gives "07", 123 gives
// "23".
std::string two_digits(int v) {
  return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

// A description never shows more than the 77 characters the record holds.
int description_width(int desc_width) { return std::clamp(desc_width - 1, 0, 77); }
// The characters a column shows after its separator.
int description_width_or(const MenuColumn& kind, int desc_width) {
  // A column's width counts its separator, so one character less is left for the value; a
  // description is sized by the layout instead.
  return kind.code == ColumnCode::kDes ? description_width(desc_width) : kind.width - 1;
}

// The four lines grow together, one column at a time: top border, two title lines, bottom border.
// The first column opens the borders with corners and later ones with tees, each followed by a
// rule as wide as the title below it.
std::array<std::string, 4> build_heading_block(const ConfigRecord& config, const ColumnLayout& layout) {
  std::array<std::string, 4> h;
  const std::string t = ColorCode(config.TitleBoxColor);
  bool first = true;
  for (const PlacedColumn& column : layout.columns) {
    const MenuColumn& kind = *column.kind;
    const int width = description_width_or(kind, layout.desc_width);
    const auto titles = column_titles(kind, width, TitleSet::kMenuFile);
    if (first) {
      h[0] = t + box::kTopLeft + rule(width);
      h[3] = t + box::kBottomLeft + rule(width);
      first = false;
    } else {
      h[0] += box::kDownTee + rule(width);
      h[3] += box::kUpTee + rule(width);
    }
    const std::string code = ColorCode(config.*kind.title_color);
    h[1] += t + box::kVertical + code + titles[0];
    h[2] += t + box::kVertical + code + titles[1];
  }
  h[0] += std::string{box::kTopRight} + std::string(kResetColor);
  h[1] += t + box::kVertical + std::string(kResetColor);
  h[2] += t + box::kVertical + std::string(kResetColor);
  h[3] += std::string{box::kBottomRight} + std::string(kResetColor);
  // Blanks take the place of the lines one for one, so the titles keep their positions. The cast
  // matters where char is signed: '\xB3' would be -77 there and fail the test.
  if (config.TitleBox == 'N')
    for (auto& text : h)
      for (auto& ch : text)
        if (static_cast<unsigned char>(ch) >= 128) ch = ' ';
  return h;
}

}  // namespace

CnfnWriter::CnfnWriter(TextWriter& out, const MenuLayout& layout)
    : out_(out), layout_(layout), columns_(layout_columns(layout.config.FieldSelection.str(), UnknownCode::kSkip)) {
  // Without a data box the separator is still one character, a blank, so the columns stay where
  // they are.
  separator_ = RowPiece(ColorCode(layout.config.DataBoxColor) +
                        (layout.config.DataBox == 'Y' ? std::string{box::kVertical} : " "));
  const std::string separator(separator_.data(), separator_.size());
  // Covers the colour values 0 to 255, so a row adds separator and colour as one piece;
  // add_separator_and_color builds any other value on the spot.
  for (std::size_t x = 0; x < separated_color_codes_.size(); ++x)
    separated_color_codes_[x] = RowPiece(separator + ColorCode(static_cast<ColorValue>(x)));
}

Status CnfnWriter::write_start_codes() {
  if (layout_.config.ClearScreen == 'Y') KESTO_TRY(out_.write(kClearCode));
  // Stands under the same test as "@PON@" in write_end_codes, so a file has both or neither.
  if (layout_.config.LinesPerScreen > 0) KESTO_TRY(out_.write("@POFF@"));
  return {};
}

Status CnfnWriter::write_header(const LocalDateTime& stamp) {
  const ConfigRecord& c = layout_.config;
  const bool boxed = c.MenuBox == 'Y';
  const std::string v = boxed ? std::string{box::kVertical} : " ";
  // Panes of 25, 23 and 27 characters and four line characters make 79, as wide as the top line
  // and as the blanks used without a box.
  auto line = [&](char left, char tee, char right) {
    if (!boxed) return blanks(79);
    return left + rule(25) + tee + rule(23) + tee + rule(27) + right;
  };
  const std::string top = boxed ? box::kTopLeft + rule(77) + box::kTopRight : blanks(79);
  const std::string mid = line(box::kLeftTee, box::kDownTee, box::kRightTee);
  const std::string bot = line(box::kBottomLeft, box::kUpTee, box::kBottomRight);
  const std::string b = ColorCode(c.MenuBoxColor);
  const std::string bv = b + v;
  const std::string reset(kResetColor);

  const std::string date = two_digits(stamp.month) + "/" + two_digits(stamp.day) + "/" + two_digits(stamp.year % 100);
  const std::string time = two_digits(stamp.hour) + ":" + two_digits(stamp.minute) + (stamp.hour < 12 ? " AM" : " PM");
  // Both texts show 23 characters, the width of the middle pane: 8 + 7 + 8 for the plain one, 17 +
  // 4 + 2 with a level of up to four places. "@X07" only sets the colour.
  const std::string middle = layout_.security_level == 0
                                 ? "        M E N U        "
                                 : "@X07  Security Level:" + format_template(layout_.security_level, "####") + "  ";

  KESTO_TRY(out_.write_line(b + top + reset));
  KESTO_TRY(out_.write_line(bv + ColorCode(c.BbsTitleColor) + c.BbsTitle.str() + bv + reset));
  KESTO_TRY(out_.write_line(b + mid + reset));
  // The padding leaves 8 characters for the date shown in place of @SYSDATE@: 7 + 8 + 10 fill the
  // pane of 25. The time below has 5 and more padding.
  KESTO_TRY(out_.write_line(bv + ColorCode(c.DateTimeColor) + " Date: @SYSDATE@" + blanks(10) + bv +
                            ColorCode(c.MenuHeadingColor) + " C O N F E R E N C E S " + bv + ColorCode(c.UpdatedColor) +
                            blanks(9) + "Updated: " + date + " " + bv + reset));
  KESTO_TRY(out_.write_line(bv + ColorCode(c.DateTimeColor) + " Time: @SYSTIME@" + blanks(13) + bv +
                            ColorCode(c.MenuHeadingColor) + middle + bv + ColorCode(c.UpdatedColor) + blanks(14) +
                            "at: " + time + " " + bv + reset));
  KESTO_TRY(out_.write_line(b + bot + reset));
  // Set rather than added to: the count starts with these six lines, whatever was written before
  // them.
  line_count_ = 6;
  return {};
}

Status CnfnWriter::write_headings() {
  // Made once: a paged menu repeats them on every page.
  if (!heading_block_) {
    heading_block_.emplace();
    // Laid out apart from columns_, because the headings treat an unknown code in FieldSelection
    // differently from the data rows.
    const auto lines =
        build_heading_block(layout_.config, layout_columns(layout_.config.FieldSelection.str(), UnknownCode::kStop));
    for (const std::string& line : lines) *heading_block_ += line + std::string(kResetColor) + "\r\n";
  }
  KESTO_TRY(out_.write(*heading_block_));
  line_count_ += 4;
  return {};
}

bool CnfnWriter::lists(const ConfRecord& record) const {
  if (std::all_of(record.ConfName.bytes.begin(), record.ConfName.bytes.end(), [](std::uint8_t b) { return b == ' '; }))
    return false;
  constexpr std::string_view kHidden = "-KES";
  const auto& desc = record.ConfDesc.bytes;
  // The description is upper-cased for the comparison, so "-kes" hides a conference as well.
  if (std::equal(kHidden.begin(), kHidden.end(), desc.begin(),
                 [](char mark, std::uint8_t b) { return upper_ascii(static_cast<char>(b)) == mark; }))
    return false;
  // A menu level of 0 or less sets no limit. At level 20 a record of level 20 is listed and one of
  // 21 is not.
  return !(layout_.security_level > 0 && record.SecLevel > layout_.security_level);
}

// The page break comes first, so that a failed break leaves the totals as they were; the record is
// counted before its own row is written.
Status CnfnWriter::list_conference(const ConfRecord& record, std::uint32_t conf_number, ReportTotals& totals) {
  KESTO_TRY(start_row());
  totals.add(record);
  return out_.write_with(kRowRoom, [&](char* at) { return format_row(at, record, conf_number); });
}

// The row must hold its line end and be no longer than kRowRoom, since it is copied without a
// length check. The totals are left to the caller.
Status CnfnWriter::list_formatted_row(std::string_view row) {
  KESTO_TRY(start_row());
  // Room for any row asked, as list_conference asks it: a write that fails
  // does so at the same row.
  return out_.write_with(kRowRoom, [row](char* at) { return std::copy(row.begin(), row.end(), at); });
}

Status CnfnWriter::start_row() {
  const ConfigRecord& c = layout_.config;
  ++line_count_;
  // The count already includes the row to come, so a row that lands exactly on the last line still
  // fits.
  if (c.LinesPerScreen > 0 && line_count_ > c.LinesPerScreen) {
    KESTO_TRY(out_.write("@MORE@"));
    if (c.ClearScreen == 'Y') KESTO_TRY(out_.write(kClearCode));
    // The coming row counts as 1 and write_headings adds 4. With 23 lines per screen the first
    // page has 23 - 10 = 13 rows, and each later one 23 - 4 = 19.
    line_count_ = 1;
    KESTO_TRY(write_headings());
  }
  return {};
}

Status CnfnWriter::write_end_codes() {
  if (layout_.config.LinesPerScreen > 0) KESTO_TRY(out_.write_line("@PON@"));
  return {};
}

RowCursor CnfnWriter::add_data_row(RowCursor row, const ConfRecord& r, std::uint32_t n) const {
  const bool zero_suppress = layout_.config.ZeroSuppress == 'Y';
  for (const PlacedColumn& column : columns_.columns) {
    const MenuColumn& kind = *column.kind;
    add_separator_and_color(row, r.*kind.data_color);
    switch (kind.code) {
      case ColumnCode::kNum:
        // Numbers up to 999 take three places and a blank, those up to 9999 four places, so the
        // cell stays four wide.
        row.add_number(n, n <= 999 ? 3 : 4);
        if (n <= 999) row.add(" ");
        break;
      case ColumnCode::kNam: row.add_first(r.ConfName, r.ConfName.bytes.size()); break;
      case ColumnCode::kDes:
        row.add_first(r.ConfDesc, static_cast<std::size_t>(description_width(layout_.desc_width)));
        break;
      case ColumnCode::kNet: row = add_network(row, r.NetId); break;
      default: {
        const auto places = static_cast<std::size_t>(kind.count_digits);  // "###" or "####"
        const std::int16_t count = r.*kind.count;
        // A suppressed zero takes as many blanks as the number would take places, so the columns
        // after it do not shift.
        if (zero_suppress && count == 0)
          row.add_blanks(places);
        else
          row.add_number(count, places);
        // The width includes the separator: three digits in a column of width 5 leave 5 - 1 - 3 =
        // 1 character, which this blank fills.
        if (kind.count_digits < kind.width - 1) row.add(" ");
      }
    }
  }
  row.add(separator_);
  row.add(kRowEnd);
  return row;
}

RowCursor CnfnWriter::add_network(RowCursor row, std::int16_t net_id) const {
  // Settled before the lookup, because entry 0 of the names stands for no network. This text and
  // the "?" one are both 8 characters long.
  if (net_id == 0) {
    row.add(" Local  ");
    return row;
  }
  const NetNameRecord* name = net_id > 0 ? layout_.net_names.find(net_id) : nullptr;
  // Negative, or a network KESTO.NET has no name for.
  if (name)
    row.add_first(*name, name->bytes.size());
  else
    row.add("   ?    ");
  return row;
}

}  // namespace kesto::report
