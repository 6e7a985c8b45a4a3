/*
 * Moves single conference records between the store and the editor state and reports what fails.
 * Both entry points take a 1-based record number and touch e.current and e.last_record only on
 * success, so after a failure the editor still holds the previous record. The failure display
 * borrows the message row and waits for a key.
 */
#include "editor/records.h"

#include <string>
#include <vector>

namespace kesto::editor {
namespace {

constexpr Color kFailureColor{15, 4};

// Records count from 1 and conferences from 0: record 1 is "Conference 0". With 0, `where` stays
// empty and the read and write texts name the file alone.
std::string failure_text(RecordFailure failure, const Error& error, std::uint32_t record_number) {
  const std::string conference = "Conference " + std::to_string(record_number - 1);
  const std::string where = record_number > 0 ? " " + conference : std::string();
  switch (failure) {
    case RecordFailure::kRead:
      return "Error " + std::to_string(error.number) + " Occured READing File: KESTO.DAT" + where;
    case RecordFailure::kWrite:
      return "Error " + std::to_string(error.number) + " Occured WRITing File: KESTO.DAT" + where;
    case RecordFailure::kGone: return conference + " is no longer in KESTO.DAT: NOT Saved";
  }
  return {};
}

}  // namespace

void show_record_failure(Editor& e, RecordFailure failure, const Error& error, std::uint32_t record_number) {
  Console& c = e.console;
  // The message row may hold a mode's prompt: it comes back after the key.
  std::vector<Cell> row;
  for (int col = 1; col <= kScreenCols; ++col) row.push_back(c.cell(screen::kMessageRow, col));
  c.bell();
  c.fill(screen::kMessageRow, 1, kScreenCols, kFailureColor);
  c.put(screen::kMessageRow, 1, kFailureColor, failure_text(failure, error, record_number) + "  Press any Key");
  // Without a next key the failure stays on the row and the saved cells are not put back.
  if (!e.next_key()) return;
  for (int col = 1; col <= kScreenCols; ++col) {
    const Cell& cell = row[static_cast<std::size_t>(col - 1)];
    c.fill(screen::kMessageRow, col, 1, cell.color(), cell.ch);
  }
}

bool read_record(Editor& e, std::uint32_t n) {
  auto record = e.store->read(n);
  if (!record) {
    show_record_failure(e, RecordFailure::kRead, record.error(), n);
    return false;
  }
  e.current = *record;
  e.last_record = n;
  return true;
}

bool change_record(Editor& e, std::uint32_t n, const std::function<void(ConfRecord&)>& change) {
  ConfRecord written;
  auto outcome = e.store->change(n, change, written);
  if (!outcome) {
    const Error& error = outcome.error();
    // A change both reads and writes, so the error's operation picks the text; whatever is not a
    // read counts as a write.
    show_record_failure(e, error.operation == FileOperation::kRead ? RecordFailure::kRead : RecordFailure::kWrite,
                        error, n);
    return false;
  }
  // The store reports a record past the end as an outcome, not an error; the kGone text uses no
  // error number, so an empty Error will do.
  if (*outcome == WriteOutcome::kBeyondEnd) {
    show_record_failure(e, RecordFailure::kGone, Error{}, n);
    return false;
  }
  e.current = written;
  e.last_record = n;
  return true;
}

}  // namespace kesto::editor
