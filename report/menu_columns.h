// The nine column codes of FieldSelection and what each column shows.
#pragma once

#include <optional>
#include <string_view>

#include "shared/conf_record.h"
#include "shared/config_record.h"

namespace kesto::report {

enum class Column { kNum, kNam, kDes, kScr, kBlt, kDir, kDor, kMsg, kNet };

inline constexpr int kSlots = 9;

// What a slot of FieldSelection holds.
enum class SlotKind { kEnd, kColumn, kOther };
struct Slot {
  SlotKind kind = SlotKind::kEnd;
  Column column = Column::kNum;
};
// Slot 0..8: three blanks end the list; anything else not a code is kOther.
Slot slot_at(const ConfigRecord& config, int slot);

// The three letters occur anywhere in FieldSelection.
bool selection_contains(const ConfigRecord& config, std::string_view code);

ColorValue title_color(const ConfigRecord& config, Column column);
ColorValue data_color(const ConfRecord& record, Column column);

}  // namespace kesto::report
