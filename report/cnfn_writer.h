// The conference menu display file: header, column headings and data rows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "report/row_text.h"
#include "shared/conf_record.h"
#include "shared/config_record.h"
#include "shared/console/console.h"
#include "shared/files/error.h"
#include "shared/files/text_file.h"
#include "shared/menu_columns.h"
#include "shared/menu_pieces.h"
#include "shared/net_names.h"

namespace kesto::report {

class ReportTotals;

// What shapes the file in one run.
struct MenuLayout {
  const ConfigRecord& config;
  int desc_width = 0;
  double security_level = 0;
  // Entries 1..N from KESTO.NET (entry 0 unused).
  const NetNames& net_names;
};

class CnfnWriter {
 public:
  CnfnWriter(TextWriter& out, const MenuLayout& layout);

  // The clear code and "@POFF@" that stand before the header.
  Status write_start_codes();
  Status write_header(const LocalDateTime& stamp);
  Status write_headings();
  // Whether the conference gets a row: not when its name is blank, its
  // description starts "-KES", or its level is above the menu's.
  bool lists(const ConfRecord& record) const;
  // One row of a listed conference, with a page break before it when the
  // page is full.
  Status list_conference(const ConfRecord& record, std::uint32_t conf_number, ReportTotals& totals);
  // The row's text with its line end at `at` (kRowRoom there); the end of it.
  // Reads only the layout, so rows can be formatted on other threads.
  char* format_row(char* at, const ConfRecord& record, std::uint32_t conf_number) const {
    return add_data_row(RowCursor(at), record, conf_number).end();
  }
  // A row format_row made, written as list_conference writes one.
  Status list_formatted_row(std::string_view row);
  // "@PON@" after the last page.
  Status write_end_codes();

 private:
  // The page break due before the next row.
  Status start_row();
  // The row with its line end, added at `row`; the cursor after it. Cursors
  // go by value, so that they stay in registers.
  RowCursor add_data_row(RowCursor row, const ConfRecord& record, std::uint32_t conf_number) const;
  // The separator and then the colour code of a column's value.
  void add_separator_and_color(RowCursor& row, ColorValue color) const {
    if (color >= 0 && color < static_cast<ColorValue>(separated_color_codes_.size())) {
      row.add(separated_color_codes_[static_cast<std::size_t>(color)]);
    } else {
      row.add(separator_);
      row.add(ColorCode(color));
    }
  }

  TextWriter& out_;
  const MenuLayout& layout_;
  ColumnLayout columns_;  // of the data rows, which pass over an unknown code
  CellRule cell_rule_;
  // What every row repeats, made once: the separator with its colour; the
  // separator followed by each colour code a record's value can hold, one
  // copy a column.
  RowPiece separator_;
  std::array<RowPiece, 256> separated_color_codes_;
  // The four heading lines with their line ends.
  std::optional<std::string> heading_block_;
  int line_count_ = 0;
};

}  // namespace kesto::report
