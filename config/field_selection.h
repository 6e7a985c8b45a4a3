// The columns of the menu and their order: the field-selection question, the
// key-by-key selection and the preview of the column-title box on rows 10-13.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/config_record.h"
#include "shared/console/console.h"

namespace kesto {

// The keys "UADSBIOMN0" in the typed order -> their column codes packed and
// blank-padded to 27 characters ("0" adds no column).
std::string selection_from_letters(std::string_view letters);

// Top border, two title lines, bottom border of the selected columns; four
// rows of 80 blanks for an empty selection.
std::array<std::string, 4> ColumnPreview(std::string_view field_selection);

// Draws ColumnPreview of the record's FieldSelection at rows 10-13.
void show_preview(Console& console, const ConfigRecord& config);

// "EDIT FIELD SELECTIONS(Y/N):" at row 9, asked until N or Enter; each Y runs
// a new selection into config.FieldSelection. false: the input ended.
[[nodiscard]] bool ask_field_selection(Console& console, ConfigRecord& config);

}  // namespace kesto
