#include "update/data_file_shrink.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "shared/conf_record.h"
#include "shared/files/file_ops.h"
#include "shared/files/held_through_rename.h"
#include "shared/files/record_file.h"
#include "shared/number_format.h"

namespace kesto::update {
namespace {

constexpr const char* kDataFile = "KESTO.DAT";
constexpr const char* kScratchFile = "TEMPFILE";
constexpr const char* kBackupFile = "KESTO.BAK";

void show_reorganizing(Console& console, double previous, int now) {
  console.clear_band();
  console.bell();
  console.show_cursor(false);
  console.locate(12, 20);
  console.print("REORGANIZING KESTO.DAT FILE (Fewer CNAMES Conferences) Please Wait...");
  console.present();  // shown, and logged, before the line below
  console.locate(14, 30);
  console.print_line("Previous Data Conferences=" + format_free(previous) + " NOW=" + format_free(now));
  console.wait_seconds(2);
}

ErrorOr<RecordFile> open_records(ErrorHandler& handler, const char* name, const std::filesystem::path& host,
                                 FileAccess access) {
  return with_retries(handler, [&] { return RecordFile::open(host, ConfRecord::kSize, access, name); });
}

// Writes records 1..conferences of `from` to a fresh `scratch`, flushed to
// the disk. A TEMPFILE left by an interrupted run, or planted as a link, is
// removed first and adds nothing.
Status copy_records(ErrorHandler& handler, RecordFile& from, const std::filesystem::path& scratch, int conferences) {
  RecordFile to = KESTO_TRY(open_records(handler, kScratchFile, scratch, FileAccess::kCreateFresh));
  std::array<std::uint8_t, ConfRecord::kSize> record{};
  for (std::uint32_t n = 1; n <= static_cast<std::uint32_t>(conferences); ++n) {
    KESTO_TRY(with_retries(handler, [&] { return from.read(n, record); }));
    KESTO_TRY(with_retries(handler, [&] { return to.write(n, record); }));
  }
  KESTO_TRY(with_retries(handler, [&] { return to.sync(); }));
  return with_retries(handler, [&] { return to.close(); });
}

Status replace_data_file(ErrorHandler& handler, const std::filesystem::path& data, const std::filesystem::path& scratch,
                         const std::filesystem::path& backup, int conferences) {
  RecordFile from = KESTO_TRY(open_records(handler, kDataFile, data, FileAccess::kReadShared));
  // The records kept stay locked against writers until the new file has the
  // name (on Windows until just before the rename): a record the editor
  // writes meanwhile would reach only the old one.
  // The writer, let in afterwards, follows the name to the new file.
  from.use_record_locks();
  if (conferences > 0)
    KESTO_TRY(with_retries(handler, [&] {
      return from.hold_records(1, static_cast<std::uint32_t>(conferences), LockKind::kShared);
    }));
  KESTO_TRY(copy_records(handler, from, scratch, conferences));
  // The records the shrink cuts stay in KESTO.BAK, one generation.
  KESTO_TRY(with_retries(handler, [&] { return keep_backup(data, backup); }));
  // Where the host cannot rename over a file held open (Windows), the old
  // file is let go only now, whole, the copy and the backup made.
  KESTO_TRY(ready_for_rename_over(from));
  // The rename puts the new file in place of the old one in one step.
  KESTO_TRY(with_retries(handler, [&] { return rename_file(scratch, data); }));
  if (!from.is_open()) return {};
  return with_retries(handler, [&] { return from.close(); });
}

}  // namespace

Status shrink_data_file(UpdateState& state, int conferences) {
  show_reorganizing(state.console, state.previous_records, conferences);
  const std::filesystem::path data = KESTO_TRY(state.paths.resolve(kDataFile));
  const std::filesystem::path scratch = KESTO_TRY(state.paths.resolve(kScratchFile));
  const std::filesystem::path backup = KESTO_TRY(state.paths.resolve(kBackupFile));
  if (Status replaced = replace_data_file(state.handler, data, scratch, backup, conferences); !replaced) {
    (void)remove_file(scratch);
    return replaced;
  }
  // A partial last record counts as one removed.
  const double removed = std::ceil(state.previous_records) - conferences;
  state.console.print_line("KESTOU:" + format_free(removed) + "Conference(s) Removed; Old Records Kept in " +
                           kBackupFile);
  return {};
}

}  // namespace kesto::update
