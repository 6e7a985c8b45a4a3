#include "update/data_file_shrink.h"

#include <array>
#include <cstdint>
#include <filesystem>

#include "shared/conf_record.h"
#include "shared/files/file_ops.h"
#include "shared/files/record_file.h"
#include "shared/number_format.h"

namespace kesto::update {
namespace {

constexpr const char* kDataFile = "KESTO.DAT";
constexpr const char* kScratchFile = "TEMPFILE";

void show_reorganizing(Console& console, double previous, int now) {
  console.clear_band();
  console.bell();
  console.show_cursor(false);
  console.locate(12, 20);
  console.print("REORGANIZING KESTO.DAT FILE (Fewer CNAMES Conferences) Please Wait...");
  console.present();  // shown, and logged, before the line below
  console.locate(14, 30);
  console.print_line("Previous Data Conferences=" + format_free(previous) + " NOW=" +
                     format_free(now));
  console.wait_seconds(2);
}

// Opens a file of ConfRecords with the handler's name set for its messages.
ErrorOr<RecordFile> open_records(ErrorHandler& handler, const char* name,
                                 const std::filesystem::path& host) {
  handler.current_file = name;
  auto file = with_retries(
      handler, [&] { return RecordFile::open(host, ConfRecord::kSize, FileAccess::kReadWrite); });
  handler.current_file.clear();
  return file;
}

// Writes records 1..conferences of `data` to a fresh `scratch`, flushed to the disk.
bool copy_records(ErrorHandler& handler, const std::filesystem::path& data,
                  const std::filesystem::path& scratch, int conferences) {
  // A TEMPFILE left by an interrupted run must not add its records.
  if (file_exists(scratch) && !with_retries(handler, [&] { return remove_file(scratch); }).ok())
    return false;
  auto from = open_records(handler, kDataFile, data);
  if (!from.ok()) return false;
  auto to = open_records(handler, kScratchFile, scratch);
  if (!to.ok()) return false;
  std::array<std::uint8_t, ConfRecord::kSize> record{};
  for (std::uint32_t n = 1; n <= static_cast<std::uint32_t>(conferences); ++n) {
    if (!with_retries(handler, [&] { return from->read(n, record); }).ok()) return false;
    if (!with_retries(handler, [&] { return to->write(n, record); }).ok()) return false;
  }
  if (!with_retries(handler, [&] { return to->sync(); }).ok()) return false;
  if (!with_retries(handler, [&] { return to->close(); }).ok()) return false;
  return with_retries(handler, [&] { return from->close(); }).ok();
}

}  // namespace

bool shrink_data_file(UpdateState& state, int conferences) {
  show_reorganizing(state.console, state.previous_records, conferences);
  auto data = state.paths.resolve(kDataFile);
  auto scratch = state.paths.resolve(kScratchFile);
  if (!data.ok() || !scratch.ok()) return false;
  ErrorHandler& handler = state.handler;
  bool copied = copy_records(handler, *data, *scratch, conferences);
  // rename(2) puts the new file in place of the old one in one step.
  if (copied && with_retries(handler, [&] { return rename_file(*scratch, *data); }).ok())
    return true;
  if (file_exists(*scratch)) (void)remove_file(*scratch);
  return false;
}

}  // namespace kesto::update
