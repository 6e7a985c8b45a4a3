/*
 * Turns conference records into the lines of a display file, as text mixed with colour and control
 * codes. The start codes, header and headings come first, then the rows, then the end codes. They
 * share line_count_, which the header sets, the headings raise and start_row checks, so another
 * order of calls shifts the page breaks. What the rows repeat is built in the constructor, and
 * add_data_row joins those pieces with the cell texts.
 */
#include "report/cnfn_writer.h"

#include <algorithm>

#include "report/report_totals.h"
#include "shared/box_chars.h"
#include "shared/text.h"

namespace kesto::report {
namespace {

constexpr std::string_view kResetColor = "@X07";
constexpr std::string_view kClearCode = "@X07@CLS@";
// A row is written by asking the writer for kRowRoom bytes at once, so that much has to fit in its
// buffer.
static_assert(kRowRoom <= TextWriter::kBufferSize);
const RowPiece kRowEnd(std::string(kResetColor) + "\r\n");

// Each piece's colour code and text.
std::string menu_file_text(const MenuLine& line) {
  std::string text;
  for (const MenuPiece& piece : line) {
    // A piece without a colour goes on in the colour of the piece before it.
    if (piece.color) text += ColorCode(*piece.color);
    text += piece.text;
  }
  return text;
}

}  // namespace

CnfnWriter::CnfnWriter(TextWriter& out, const MenuLayout& layout)
    : out_(out),
      layout_(layout),
      columns_(layout_columns(layout.config.FieldSelection.str(), UnknownCode::kSkip)),
      cell_rule_{layout.desc_width, layout.config.ZeroSuppress == 'Y', &layout.net_names} {
  separator_ = RowPiece(ColorCode(layout.config.DataBoxColor) +
                        (layout.config.DataBox == 'Y' ? std::string{box::kVertical} : " "));
  const std::string separator(separator_.data(), separator_.size());
  // Indexed by colour value, 0 to 255: entry 14 is the separator followed by the code for 14.
  for (std::size_t x = 0; x < separated_color_codes_.size(); ++x)
    separated_color_codes_[x] = RowPiece(separator + ColorCode(static_cast<ColorValue>(x)));
}

Status CnfnWriter::write_start_codes() {
  if (layout_.config.ClearScreen == 'Y') KESTO_TRY(out_.write(kClearCode));
  if (layout_.config.LinesPerScreen > 0) KESTO_TRY(out_.write("@POFF@"));
  return {};
}

// Both clock texts fill 25 columns once shown: 7 + 8 + 10 for the date, 7 + 5 + 13 for the time.
Status CnfnWriter::write_header(const LocalDateTime& stamp) {
  // The BBS shows "@SYSDATE@" as 8 characters and "@SYSTIME@" as 5.
  const HeaderClock clock{" Date: @SYSDATE@" + std::string(10, ' '), " Time: @SYSTIME@" + std::string(13, ' '), stamp,
                          layout_.security_level};
  for (const MenuLine& line : menu_header(layout_.config, clock))
    KESTO_TRY(out_.write_line(menu_file_text(line) + std::string(kResetColor)));
  line_count_ = 6;
  return {};
}

Status CnfnWriter::write_headings() {
  // Made once: a paged menu repeats them on every page.
  if (!heading_block_) {
    heading_block_.emplace();
    const ConfigRecord& c = layout_.config;
    const auto lines = title_box(c, layout_columns(c.FieldSelection.str(), UnknownCode::kStop), TitleSet::kMenuFile,
                                 c.TitleBox != 'N');
    for (const MenuLine& line : lines)
      *heading_block_ += menu_file_text(line) + std::string(kResetColor) + std::string(kResetColor) + "\r\n";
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
  if (std::equal(kHidden.begin(), kHidden.end(), desc.begin(),
                 [](char mark, std::uint8_t b) { return upper_ascii(static_cast<char>(b)) == mark; }))
    return false;
  // A menu level of 0 or less lets any level through; with 10, a conference of level 10 is listed
  // and one of level 20 is not.
  return !(layout_.security_level > 0 && record.SecLevel > layout_.security_level);
}

Status CnfnWriter::list_conference(const ConfRecord& record, std::uint32_t conf_number, ReportTotals& totals) {
  KESTO_TRY(start_row());
  totals.add(record);
  return out_.write_with(kRowRoom, [&](char* at) { return format_row(at, record, conf_number); });
}

// Leaves the totals alone, unlike list_conference, so the caller has to count the record. The row
// may take at most kRowRoom bytes.
Status CnfnWriter::list_formatted_row(std::string_view row) {
  KESTO_TRY(start_row());
  // Room for any row asked, as list_conference asks it: a write that fails
  // does so at the same row.
  return out_.write_with(kRowRoom, [row](char* at) { return std::copy(row.begin(), row.end(), at); });
}

Status CnfnWriter::start_row() {
  const ConfigRecord& c = layout_.config;
  ++line_count_;
  // With 23 lines a page, header and headings bring the count to 10, so 13 rows fit and the next
  // one, making 24, breaks the page. The count restarts at 1 for that waiting row, and the
  // headings raise it to 5.
  if (c.LinesPerScreen > 0 && line_count_ > c.LinesPerScreen) {
    KESTO_TRY(out_.write("@MORE@"));
    if (c.ClearScreen == 'Y') KESTO_TRY(out_.write(kClearCode));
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
  for (const PlacedColumn& column : columns_.columns) {
    const MenuColumn& kind = *column.kind;
    add_separator_and_color(row, r.*kind.data_color);
    row = add_cell_text(row, kind, r, n, cell_rule_);
  }
  // Separators stand before the cells, so the last cell needs this one to close it.
  row.add(separator_);
  row.add(kRowEnd);
  return row;
}

}  // namespace kesto::report
