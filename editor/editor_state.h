// The editor's whole state, and the small questions every command asks of
// it: which conference and column the pointer is on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "editor/record_store.h"
#include "editor/screen_map.h"
#include "shared/conf_record.h"
#include "shared/config_record.h"
#include "shared/console/console.h"
#include "shared/menu_columns.h"
#include "shared/net_names.h"

namespace kesto::editor {

// The modes, each with its own status lines.
enum class Mode { kMain, kTitles, kMenu };

// What the page on the screen shows: the record number on each list row
// (0: no conference there), the page's top and the record last read or
// written when it was drawn.
struct RowMap {
  std::array<std::uint32_t, screen::kListRows> records{};
  std::uint32_t top = 0;
  std::uint32_t last_record = 0;
};

// On a list row, over the separator at the left of a column of the layout.
struct Pointer {
  int row = screen::kListTop;
  std::size_t column = 0;  // index into the column layout
};

struct Editor {
  Console& console;
  ConfigRecord config;
  ColumnLayout layout;
  NetNames names;
  std::unique_ptr<RecordStore> store;
  ConfRecord current{};           // every record read goes here
  std::uint32_t last_record = 0;  // last record read or written
  std::uint32_t page_top = 0;     // conference on the first list row
  RowMap row_map{};
  Pointer pointer{};
  bool leaving = false;      // Alt+X
  bool input_ended = false;  // no key can come any more

  std::uint32_t conference_count() const { return store->count(); }
  // Screen column of the pointer: the left separator of its column.
  int pointer_col() const;
  // The column under the pointer; nullptr for an unknown code or no columns.
  const MenuColumn* pointer_column() const;
  // Record number of the conference on the pointer row; 0 when none.
  std::uint32_t pointer_record() const;
  // The next key; nullopt (and input_ended set) when none can come.
  std::optional<Key> next_key();
};

// A key as a code: the scan code of an extended key, else its character.
constexpr std::uint8_t key_code(Key key) { return key.is_extended() ? key.scan : key.code; }

}  // namespace kesto::editor
