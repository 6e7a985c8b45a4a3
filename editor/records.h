// Conference records read and written one at a time, with the editor's
// handling of a failed read or write: the bell and a message on the message
// row until the next key. What did not reach the file is never shown.
#pragma once

#include <cstdint>
#include <functional>

#include "editor/editor_state.h"
#include "shared/files/error.h"

namespace kesto::editor {

enum class RecordFailure { kRead, kWrite, kGone };

// `record_number` 0: the file as a whole.
void show_record_failure(Editor& e, RecordFailure failure, const Error& error, std::uint32_t record_number);

// Record n into e.current; false (and the failure shown) when it cannot be read.
bool read_record(Editor& e, std::uint32_t n);
// Record n as the file holds it now, changed by `change` and written back at
// once, so that another program's changes of its other fields stay; it is
// then in e.current. false (and the failure shown) when it could not be read
// or did not reach the file, or the conference is no longer in it.
bool change_record(Editor& e, std::uint32_t n, const std::function<void(ConfRecord&)>& change);

}  // namespace kesto::editor
