// The conference menu display file: header, column headings and data rows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shared/conf_record.h"
#include "shared/config_record.h"
#include "shared/console/console.h"
#include "shared/menu_columns.h"
#include "shared/files/error.h"
#include "shared/files/text_file.h"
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
  CnfnWriter(TextWriter& out, const MenuLayout& layout)
      : out_(out), layout_(layout), columns_(layout_columns(layout.config.FieldSelection.str(), UnknownCode::kSkip)) {}

  // The clear code and "@POFF@" that stand before the header.
  Status write_start_codes();
  Status write_header(const LocalDateTime& stamp);
  Status write_headings();
  // One row (with a page break before it when the page is full); false when
  // the conference has a blank name and gets no row.
  ErrorOr<bool> list_conference(const ConfRecord& record, std::uint32_t conf_number, ReportTotals& totals);
  // "@PON@" after the last page.
  Status write_end_codes();

 private:
  std::string data_row(const ConfRecord& record, std::uint32_t conf_number) const;
  std::string network_text(std::int16_t net_id) const;

  TextWriter& out_;
  const MenuLayout& layout_;
  ColumnLayout columns_;  // of the data rows, which pass over an unknown code
  std::optional<std::array<std::string, 4>> heading_block_;
  int line_count_ = 0;
};

}  // namespace kesto::report
