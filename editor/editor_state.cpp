/*
 * Answers where the pointer stands by looking it up in the layout and row map, and makes the end
 * of input final once the console reports it.
 */
#include "editor/editor_state.h"

namespace kesto::editor {

int Editor::pointer_col() const {
  return pointer.column < layout.columns.size() ? layout.columns[pointer.column].position : 1;
}

const MenuColumn* Editor::pointer_column() const {
  return pointer.column < layout.columns.size() ? layout.columns[pointer.column].kind : nullptr;
}

// The pointer must be on a list row, as the index is taken straight from it.
std::uint32_t Editor::pointer_record() const {
  return row_map.records[static_cast<std::size_t>(pointer.row - screen::kListTop)];
}

std::optional<Key> Editor::next_key() {
  if (input_ended) return std::nullopt;
  auto key = console.wait_key();
  if (!key) input_ended = true;
  return key;
}

}  // namespace kesto::editor
