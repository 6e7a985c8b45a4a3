/*
 * Walks CNAMES block by block, one block for each conference, and brings the matching KESTO.DAT
 * record up to date. run_kestou checks for the configuration file, start_up opens both files,
 * update_conferences reads, reconciles and writes back one record per block, and end_run closes
 * the files, cuts surplus records and decides on the hand-over. UpdateState carries the conference
 * number and the data length between these steps. The order matters: previous_records is taken
 * before the first write, and the shrink needs the final conference count.
 */
#include "update/update_run.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shared/conf_reader.h"
#include "shared/conf_record.h"
#include "shared/config_record.h"
#include "shared/console/line_backend.h"
#include "shared/files/text_file.h"
#include "shared/load_config.h"
#include "shared/number_format.h"
#include "shared/program_info.h"
#include "shared/text.h"
#include "update/conf_block.h"
#include "update/conference_counts.h"
#include "update/data_file_shrink.h"
#include "update/report_hand_over.h"
#include "update/update_state.h"

namespace kesto::update {
namespace {

// Both are optional so that close_files can tell what start_up got open before it failed.
struct OpenFiles {
  std::optional<ConfFile> data;
  std::optional<TextReader> cnames;
};

void show_title(Console& console);
void say_failure(Console& console, std::string_view line);
bool start_up(UpdateState& state, OpenFiles& files);
bool update_conferences(UpdateState& state, ConfFile& data, TextReader& cnames);
void close_files(UpdateState& state, OpenFiles& files);
UpdateOutcome end_run(UpdateState& state, OpenFiles& files, bool started);

constexpr int kFailedStatus = 1;
constexpr std::string_view kProgram = "kestou";

}  // namespace

// A failed start-up still passes through end_run, so files already open are closed and /R is
// honoured. A missing configuration file or a failed record write returns earlier, without a
// hand-over.
UpdateOutcome run_kestou(Console& console, DosPaths& paths, const std::vector<std::string>& args) {
  UpdateState state{console, paths};
  for (const auto& arg : args) state.command_line += (state.command_line.empty() ? "" : " ") + arg;
  show_title(console);
  if (std::optional<Error> missing = no_file_at(paths, kConfigFileName)) {
    console.bell();
    console.locate(12, 25);
    console.print("KESTOU: Error! No ConFiGuration File Found...");
    console.locate(13, 1);
    console.print(describe(*missing));
    also_to_standard_error(console, "KESTOU: Error! No ConFiGuration File Found...");
    also_to_standard_error(console, describe(*missing));
    console.set_outcome(failure_note(kProgram, *missing));
    console.wait_key();  // the end of input ends the wait as a key would
    return {kFailedStatus, false};
  }
  OpenFiles files;
  const bool started = start_up(state, files);
  if (started && !update_conferences(state, *files.data, *files.cnames)) {
    close_files(state, files);
    return {kFailedStatus, false};
  }
  return end_run(state, files, started);
}

namespace {

constexpr const char* kDataFile = "KESTO.DAT";
constexpr int kCountColumn = 25;
// Room for the start of the progress line, so that a long name never wraps.
constexpr std::size_t kProgressStartWidth = 79;
constexpr int kColorColumns = 9;
constexpr ColorValue kNewColor = 112;
constexpr ColorValue kRenamedColor = 244;
// DOS editors end a text file with Ctrl-Z; nothing after it is a conference.
constexpr char kDosEndOfFile = '\x1A';
constexpr std::string_view kRenamedDesc = "RENAMED CONFERENCE! NEED DESC FROM SYSOP!";

void show_title(Console& console) {
  console.clear_screen();
  console.set_color(11, 6);
  console.locate(1, 30);
  console.print_line(" Kesto UPDate Processing...");
  console.set_color(7, 0);
  console.set_band(2, 25);
  console.locate(25, 1);
}

void say_failure(Console& console, std::string_view line) {
  console.print_line(line);
  also_to_standard_error(console, line);
}

// The message, then the file, the host path it led to and the cause.
bool fail(UpdateState& state, std::string_view message, const Error& cause) {
  state.console.set_outcome(failure_note(kProgram, cause));
  state.console.bell();
  say_failure(state.console, message);
  say_failure(state.console, describe(cause));
  return false;
}

std::string_view config_failure_message(const Error& error) {
  switch (error.operation) {
    case FileOperation::kOpen: return "ConfigFile Missing or Error: OPEN";
    case FileOperation::kClose: return "ConfigFile CLOSE Error!";
    default: return "ConfigFile READ Error!";
  }
}

std::optional<std::string> read_cnames_path(UpdateState& state) {
  // The path is resolved inside the retried call, so a failure there goes through the handler just
  // as a failed read does.
  auto config = with_retries(state.handler, [&]() -> ErrorOr<ConfigRecord> {
    auto host = state.paths.resolve(kConfigFileName);
    if (!host) return host.error().about(FileOperation::kOpen, kConfigFileName);
    return read_config_file(*host);
  });
  if (!config.ok()) {
    fail(state, config_failure_message(config.error()), config.error());
    return std::nullopt;
  }
  return std::string(trim_right(config->CnamesPath.str()));
}

template <class T>
ErrorOr<T> open_named(UpdateState& state, const std::string& dos_path, auto open) {
  return with_retries(state.handler, [&]() -> ErrorOr<T> {
    auto host = state.paths.resolve(dos_path);
    if (!host) return host.error().about(FileOperation::kOpen, dos_path);
    return open(*host);
  });
}

bool start_up(UpdateState& state, OpenFiles& files) {
  auto cnames_path = read_cnames_path(state);
  if (!cnames_path) return false;

  auto data = open_named<ConfFile>(state, kDataFile, [](const auto& host) { return ConfFile::open(host); });
  if (!data.ok()) return fail(state, "KESTO.DAT File OPEN Error!", data.error());
  auto previous = with_retries(state.handler, [&] { return data->records_exact(); });
  if (!previous.ok()) return fail(state, "KESTO.DAT File OPEN Error!", previous.error());
  // Both figures are taken before the move below, after which `data` must not be used, and before
  // a record is written, since writing can change the length.
  state.previous_records = *previous;
  state.data_length = data->file().length_at_open();
  // Stored before CNAMES is opened, so that a failure there still gets the data file closed.
  files.data = std::move(data).value();

  auto cnames = open_named<TextReader>(state, *cnames_path,
                                       [&](const auto& host) { return TextReader::open(host, *cnames_path); });
  if (!cnames.ok()) {
    fail(state, "CNAMES File Could NOT be OPENed!", cnames.error());
    state.console.wait_seconds(3);
    return false;
  }
  files.cnames = std::move(cnames).value();
  return true;
}

// An empty name becomes 14 blanks: with 5 characters of label, 4 of number and 1 blank that fills
// 24 columns, and the counts follow at column 25. They overprint a longer name.
void show_conference_start(Console& console, int conference, const std::string& name) {
  std::string line = "CONF#" + format_template(conference, "####") + " " + (name.empty() ? std::string(14, ' ') : name);
  if (line.size() > kProgressStartWidth) line.resize(kProgressStartWidth);
  console.print(line);
}

// Hands the count back so that one expression shows and stores it. The argument is computed before
// the call, so the label appears once the counting is done.
std::int16_t show_count(Console& console, std::string_view label, std::int16_t count, std::string_view picture) {
  console.print(label);
  console.set_color(count > 0 ? 14 : 7, 0);
  console.print(format_template(count, picture));
  console.set_color(7, 0);
  return count;
}

// Counts from column 25, each shown as soon as it is known.
void count_conference(UpdateState& state, const ConfBlock& block, ConfRecord& record) {
  Console& console = state.console;
  console.locate(console.row(), kCountColumn);
  record.ScrCount = show_count(console, " Scr:", count_list(state, ListKind::kScripts, block.script_list), "###");
  record.BltCount = show_count(console, " Blt:", count_list(state, ListKind::kBulletins, block.bulletin_list), "###");
  record.DirCount =
      show_count(console, " Dir:", count_list(state, ListKind::kDirectories, block.directory_list), "###");
  record.DorCount = show_count(console, " Dor:", count_list(state, ListKind::kDoors, block.door_list), "###");
  record.MsgCount = show_count(console, " Msg:", count_messages(state, block.message_base), "####");
}

std::int16_t line_number_value(const std::string& line) { return to_int16_saturated(numeric_value(line)); }

// Three cases. A record without a name gets a placeholder description, kNewColor and its NetId
// from CNAMES. A changed name gets kRenamedDesc, kRenamedColor and the new NetId. An unchanged
// name keeps its NetId and whatever description and colours are already filled in. The counts and
// SecLevel are refreshed in all three.
void reconcile(UpdateState& state, const ConfBlock& block, ConfRecord& record) {
  // Both flags come from the old name, so they must be settled before ConfName.set replaces it.
  const bool known = !record.ConfName.all_zero();
  const bool renamed = known && !same_conference_name(block.name, record.ConfName.str());
  if (renamed) {
    record.ConfDesc.set(kRenamedDesc);
    for (int column = 0; column < kColorColumns; ++column) record.color(column) = kRenamedColor;
  }
  record.ConfName.set(block.name);
  if (record.ConfDesc.all_zero()) record.ConfDesc.set(std::string(77, '?'));
  count_conference(state, block, record);
  if (!known || renamed) record.NetId = line_number_value(block.net_line);
  record.SecLevel = line_number_value(block.security_line);
  state.console.print("  Sec:" + format_template(record.SecLevel, "###"));
  // Fills only columns still at zero, so colours already chosen stay, and a record just renamed
  // keeps kRenamedColor.
  for (int column = 0; column < kColorColumns; ++column)
    if (record.color(column) == 0) record.color(column) = kNewColor;
}

// Record `number`, read whole as `held` before its conference was counted:
// another program (the editor, kestodm) may have changed it since, so it is
// read again under an exclusive lock and gets only the fields the update
// changed. A record that already holds every byte is left unwritten.
Status write_changes(RecordFile& file, std::uint32_t number, const std::array<std::uint8_t, ConfRecord::kSize>& held,
                     const std::array<std::uint8_t, ConfRecord::kSize>& changed) {
  // From here to release_records nothing may return early, or the release would be skipped; a
  // failed read or write travels in `status` instead.
  KESTO_TRY(file.hold_records(number, 1, LockKind::kExclusive));
  std::array<std::uint8_t, ConfRecord::kSize> now{};
  Status status = file.read(number, now);
  // If the record is still as it was read, `changed` goes in whole. Otherwise the two sets of
  // changes are merged: with SecLevel raised from 10 to 20 here and the description edited
  // elsewhere, the result has both.
  const auto& wanted = now == held ? changed : ConfRecord::merge_changes(held, changed, now);
  if (status && wanted != now) status = file.write_over(number, wanted, now);
  file.release_records();
  return status;
}

// Writes the record back over what its place holds, a whole record or the
// file's last bytes.
Status write_back(UpdateState& state, ConfFile& data, std::uint32_t number, const ConfRecord& record,
                  const ConfRecord& stored) {
  // With 126-byte records, a file of 1323 bytes and record 11, place is 1260 and held_bytes is 63,
  // so the torn tail is written over and filled up to a whole record. When end equals place,
  // held_bytes is 0 and the record is appended.
  const std::uint64_t place = std::uint64_t{number - 1} * ConfRecord::kSize;
  const std::uint64_t end = state.data_length;
  // A place past the file's end (a record before it could not be read and
  // was left out): written as ever, the place read first.
  if (end < place) return with_retries(state.handler, [&] { return data.write(number, record); });
  // Taken from `stored`, not from the record the update began with: a nameless record may still
  // hold other bytes, and these are what was read from that place.
  const auto held = stored.encode();
  const auto held_bytes = static_cast<std::size_t>(std::min<std::uint64_t>(end - place, ConfRecord::kSize));
  const auto bytes = record.encode();
  KESTO_TRY(with_retries(state.handler, [&] {
    return held_bytes == ConfRecord::kSize ? write_changes(data.file(), number, held, bytes)
                                           : data.file().write_over(number, bytes, std::span(held).first(held_bytes));
  }));
  state.data_length = std::max(end, place + ConfRecord::kSize);
  return {};
}

// False when a record could not be written: the update stops there.
bool update_conferences(UpdateState& state, ConfFile& data, TextReader& cnames) {
  ErrorHandler& handler = state.handler;
  // Each record is read before it is written, and never again.
  const auto whole_records = static_cast<std::uint32_t>(
      std::min(state.previous_records, static_cast<double>(std::numeric_limits<std::uint32_t>::max())));
  // whole_records drops the fraction, 10.5 giving 10. The cap comes before the cast because a
  // double too large for the integer type has no defined conversion.
  ConfReader records(data, whole_records, ConfReader::kRunRecords);
  while (!cnames.at_end()) {
    ConfBlock block;
    read_block_lines(cnames, handler, block, 1, 1);
    // Leaves before the conference is counted, so the marker adds no record.
    if (block.name.starts_with(kDosEndOfFile)) break;
    show_conference_start(state.console, state.conference, block.name);
    read_block_lines(cnames, handler, block, 2, kBlockLines);
    // Filled in before reconcile, which passes the state on to the counting. The order is that of
    // the members of MainBoardLists; swapped strings would still compile.
    if (state.conference == 0)
      state.main_board = {block.door_list, block.bulletin_list, block.script_list, block.directory_list};
    const auto number = static_cast<std::uint32_t>(state.conference) + 1;
    // Past the end of the file a record reads as zero bytes, without a read.
    const bool past_end = std::uint64_t{number - 1} * ConfRecord::kSize >= state.data_length;
    auto stored =
        past_end ? ErrorOr<ConfRecord>(ConfRecord{}) : with_retries(handler, [&] { return records.read(number); });
    // A record whose name was never written is a new conference from scratch.
    ConfRecord record = stored.ok() && !stored->ConfName.all_zero() ? *stored : ConfRecord{};
    reconcile(state, block, record);
    // Raised only after reconcile, whose counting sees the current number in the state, and before
    // the check below, so that the conference of an unreadable record still adds to the total
    // end_run shrinks to.
    ++state.conference;
    // A record that could not be read is not overwritten with a new one.
    if (!stored.ok()) {
      state.console.print_line();
      continue;
    }
    if (Status written = write_back(state, data, number, record, *stored); !written) {
      state.console.print_line();
      fail(state, "KESTO.DAT File WRITE Error!", written.error());
      return false;
    }
    state.console.print_line(" O.K");
  }
  return true;
}

void close_files(UpdateState& state, OpenFiles& files) {
  if (files.cnames) files.cnames->close();
  if (files.data) (void)with_retries(state.handler, [&] { return files.data->close(); });
}

UpdateOutcome end_run(UpdateState& state, OpenFiles& files, bool started) {
  close_files(state, files);
  int status = started ? 0 : kFailedStatus;
  // `started` matters here: when CNAMES fails to open, previous_records is set but conference is
  // still 0, and the shrink would ask for no records at all. A torn tail counts as surplus: 10.5
  // records against 10 conferences shrinks the file, against 11 it does not.
  if (started && state.previous_records > state.conference) {
    if (Status shrunk = shrink_data_file(state, state.conference); !shrunk) {
      state.console.locate(25, 1);
      fail(state, "KESTO.DAT File REORGANIZE Error! Old file kept.", shrunk.error());
      status = kFailedStatus;
    }
  }
  // After a failure the outcome set by fail stands.
  if (status == 0)
    state.console.set_outcome(std::string(kProgram) + ": KESTO.DAT updated (" + counted(state.conference, "conference") + ")");
  if (hands_over_to_report(state.command_line)) return {status, true};
  state.console.print_line(" ");
  return {status, false};
}

}  // namespace
}  // namespace kesto::update
