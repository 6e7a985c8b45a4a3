#include "report/cnfn_writer.h"

#include <algorithm>

#include "report/box_chars.h"
#include "report/menu_columns.h"
#include "report/report_totals.h"
#include "shared/number_format.h"

namespace kesto::report {
namespace {

constexpr std::string_view kResetColor = "@X07";
constexpr std::string_view kClearCode = "@X07@CLS@";

std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }
std::string rule(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), box::kHorizontal); }
// Cut or blank-pad to n characters.
std::string fit(std::string_view text, int n) {
  std::string out(text.substr(0, static_cast<std::size_t>(std::max(n, 0))));
  return out + blanks(n - static_cast<int>(out.size()));
}
std::string two_digits(int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }

// A description never shows more than the 77 characters the record holds.
int description_width(int desc_width) { return std::clamp(desc_width - 1, 0, 77); }

struct ColumnHeading {
  int width;
  std::string line1, line2;
};

ColumnHeading heading_of(Column column, int desc_width) {
  switch (column) {
    case Column::kNum: return {4, "Conf", "Area"};
    case Column::kNam: return {13, " Conference  ", "    Name     "};
    case Column::kDes: {
      int w = description_width(desc_width);
      return {w, fit("       Conference ", w), fit("       Description", w)};
    }
    case Column::kScr: return {4, "Scr-", "ipts"};
    case Column::kBlt: return {4, "# of", "BLTs"};
    case Column::kDir: return {4, "File", "DIRs"};
    case Column::kDor: return {4, "DOOR", "Pgms"};
    case Column::kMsg: return {4, "# of", "MSGs"};
    case Column::kNet: return {8, "Network ", " Name   "};
  }
  return {0, "", ""};
}

std::array<std::string, 4> build_heading_block(const ConfigRecord& config, int desc_width) {
  std::array<std::string, 4> h;
  const std::string t = ColorCode(config.TitleBoxColor);
  for (int slot = 0; slot < kSlots; ++slot) {
    Slot s = slot_at(config, slot);
    if (s.kind != SlotKind::kColumn) break;
    ColumnHeading c = heading_of(s.column, desc_width);
    if (slot == 0) {
      h[0] = t + box::kTopLeft + rule(c.width);
      h[3] = t + box::kBottomLeft + rule(c.width);
    } else {
      h[0] += box::kDownTee + rule(c.width);
      h[3] += box::kUpTee + rule(c.width);
    }
    const std::string code = ColorCode(title_color(config, s.column));
    h[1] += t + box::kVertical + code + c.line1;
    h[2] += t + box::kVertical + code + c.line2;
  }
  h[0] += std::string{box::kTopRight} + std::string(kResetColor);
  h[1] += t + box::kVertical + std::string(kResetColor);
  h[2] += t + box::kVertical + std::string(kResetColor);
  h[3] += std::string{box::kBottomRight} + std::string(kResetColor);
  if (config.TitleBox == 'N')
    for (auto& text : h)
      for (auto& ch : text)
        if (static_cast<unsigned char>(ch) >= 128) ch = ' ';
  return h;
}

// A count column: blanks for a suppressed zero, else the template.
std::string count_text(std::int16_t count, bool zero_suppress, std::string_view picture) {
  if (zero_suppress && count == 0) return blanks(static_cast<int>(picture.size()));
  return format_template(count, picture);
}

}  // namespace

std::string ColorCode(ColorValue x) {
  if (x == 255) return "@X0F";
  constexpr std::string_view kHex = "0123456789ABCDEF";
  int foreground = x / 16;  // the record values are never negative
  int background = x % 16;
  std::string code = "@X";
  // A background above 7 (or black on black) has no digit of its own.
  if (x != 0 && background >= 0 && background <= 7) code += static_cast<char>('0' + background);
  code += kHex[static_cast<std::size_t>(foreground & 15)];
  return code;
}

Status CnfnWriter::write_start_codes() {
  if (layout_.config.ClearScreen == 'Y') KESTO_TRY_STATUS(out_.write(kClearCode));
  if (layout_.config.LinesPerScreen > 0) KESTO_TRY_STATUS(out_.write("@POFF@"));
  return {};
}

Status CnfnWriter::write_header(const LocalDateTime& stamp) {
  const ConfigRecord& c = layout_.config;
  const bool boxed = c.MenuBox == 'Y';
  const std::string v = boxed ? std::string{box::kVertical} : " ";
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
  const std::string middle = layout_.security_level == 0
                                 ? "        M E N U        "
                                 : "@X07  Security Level:" + format_template(layout_.security_level, "####") + "  ";

  KESTO_TRY_STATUS(out_.write_line(b + top + reset));
  KESTO_TRY_STATUS(out_.write_line(bv + ColorCode(c.BbsTitleColor) + c.BbsTitle.str() + bv + reset));
  KESTO_TRY_STATUS(out_.write_line(b + mid + reset));
  KESTO_TRY_STATUS(out_.write_line(bv + ColorCode(c.DateTimeColor) + " Date: @SYSDATE@" + blanks(10) + bv +
                                   ColorCode(c.MenuHeadingColor) + " C O N F E R E N C E S " + bv +
                                   ColorCode(c.UpdatedColor) + blanks(9) + "Updated: " + date + " " + bv + reset));
  KESTO_TRY_STATUS(out_.write_line(bv + ColorCode(c.DateTimeColor) + " Time: @SYSTIME@" + blanks(13) + bv +
                                   ColorCode(c.MenuHeadingColor) + middle + bv + ColorCode(c.UpdatedColor) +
                                   blanks(14) + "at: " + time + " " + bv + reset));
  KESTO_TRY_STATUS(out_.write_line(b + bot + reset));
  line_count_ = 6;
  return {};
}

Status CnfnWriter::write_headings() {
  if (!heading_block_) heading_block_ = build_heading_block(layout_.config, layout_.desc_width);
  for (const std::string& text : *heading_block_) KESTO_TRY_STATUS(out_.write_line(text + std::string(kResetColor)));
  line_count_ += 4;
  return {};
}

ErrorOr<bool> CnfnWriter::list_conference(const ConfRecord& record, std::uint32_t conf_number,
                                          ReportTotals& totals) {
  if (record.ConfName.str() == std::string(13, ' ')) return false;
  const ConfigRecord& c = layout_.config;
  ++line_count_;
  if (c.LinesPerScreen > 0 && line_count_ > c.LinesPerScreen) {
    KESTO_TRY_STATUS(out_.write("@MORE@"));
    if (c.ClearScreen == 'Y') KESTO_TRY_STATUS(out_.write(kClearCode));
    line_count_ = 1;
    KESTO_TRY_STATUS(write_headings());
  }
  totals.add(record);
  KESTO_TRY_STATUS(out_.write_line(data_row(record, conf_number)));
  return true;
}

Status CnfnWriter::write_end_codes() {
  if (layout_.config.LinesPerScreen > 0) KESTO_TRY_STATUS(out_.write_line("@PON@"));
  return {};
}

std::string CnfnWriter::data_row(const ConfRecord& r, std::uint32_t n) const {
  const ConfigRecord& c = layout_.config;
  const bool zero_suppress = c.ZeroSuppress == 'Y';
  const std::string separator = ColorCode(c.DataBoxColor) + (c.DataBox == 'Y' ? std::string{box::kVertical} : " ");
  std::string row;
  row.reserve(160);
  for (int slot = 0; slot < kSlots; ++slot) {
    Slot s = slot_at(c, slot);
    if (s.kind == SlotKind::kEnd) break;
    if (s.kind == SlotKind::kOther) continue;
    row += separator;
    row += ColorCode(data_color(r, s.column));
    switch (s.column) {
      case Column::kNum: row += n <= 999 ? format_template(n, "###") + " " : format_template(n, "####"); break;
      case Column::kNam: row += r.ConfName.str(); break;
      case Column::kDes: row += r.ConfDesc.str().substr(0, static_cast<std::size_t>(description_width(layout_.desc_width))); break;
      case Column::kScr: row += count_text(r.ScrCount, zero_suppress, "###") + " "; break;
      case Column::kBlt: row += count_text(r.BltCount, zero_suppress, "###") + " "; break;
      case Column::kDir: row += count_text(r.DirCount, zero_suppress, "###") + " "; break;
      case Column::kDor: row += count_text(r.DorCount, zero_suppress, "###") + " "; break;
      case Column::kMsg: row += count_text(r.MsgCount, zero_suppress, "####"); break;
      case Column::kNet: row += network_text(r.NetId); break;
    }
  }
  return row + separator + std::string(kResetColor);
}

std::string CnfnWriter::network_text(std::int16_t net_id) const {
  if (net_id == 0) return " Local  ";
  const NetNameRecord* name = net_id > 0 ? layout_.net_names.find(net_id) : nullptr;
  // Negative, or a network KESTO.NET has no name for.
  return name ? name->str() : "   ?    ";
}

}  // namespace kesto::report
