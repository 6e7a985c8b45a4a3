// The totals page at the end of the display file.
#pragma once

#include "report/cnfn_writer.h"
#include "report/report_totals.h"
#include "shared/files/error.h"
#include "shared/files/text_file.h"

namespace kesto::report {

Status write_summary_page(TextWriter& out, const MenuLayout& layout, const ReportTotals& totals);

}  // namespace kesto::report
