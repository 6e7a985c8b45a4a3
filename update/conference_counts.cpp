/*
 * Turns a DOS path into a count by opening the file it names: fixed-length lists by dividing the
 * file's length by the record length, door lists by reading line by line, message bases by
 * decoding one number in their first block. Both entry points reach the file through open_found,
 * which tries the likely path before it searches, and both give 0 when the file is absent or
 * fails. Retries go through the handler in UpdateState.
 */
#include "update/conference_counts.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>

#include "shared/files/record_file.h"
#include "shared/files/text_file.h"
#include "shared/mbf.h"
#include "shared/number_format.h"

namespace kesto::update {
namespace {

constexpr std::size_t kMessageBlock = 128;
constexpr std::size_t kActiveMessagesOffset = 8;

const std::string& main_board_path(const MainBoardLists& lists, ListKind kind) {
  switch (kind) {
    case ListKind::kScripts: return lists.scripts;
    case ListKind::kBulletins: return lists.bulletins;
    case ListKind::kDirectories: return lists.directories;
    case ListKind::kDoors: break;
  }
  return lists.doors;
}

std::size_t record_length(ListKind kind) {
  switch (kind) {
    case ListKind::kScripts: return 60;
    case ListKind::kBulletins: return 30;
    case ListKind::kDirectories: return 96;
    case ListKind::kDoors: break;
  }
  // Doors have no record length; count_list sends them to lines_in, so this 0 is not used as a
  // divisor.
  return 0;
}

// The directory search and the open in one: the file is opened where the
// path most likely leads; only when no file opens there does the search look
// further (another spelling, a folder changed meanwhile). nullopt: no file
// matches the path, and the error handler has seen nothing.
template <class File>
std::optional<ErrorOr<File>> open_found(UpdateState& state, const std::string& dos_path, auto open) {
  if (dos_path.empty()) return std::nullopt;
  if (std::optional<std::filesystem::path> likely = state.paths.likely_path(dos_path)) {
    // Opened without with_retries, so a miss here goes unreported and the search below can still
    // find the file.
    ErrorOr<File> file = open(*likely);
    // Held by another program: retried as any open is.
    if (!file.ok() && file.error().share_violation && state.handler.retry(file.error()))
      return with_retries(state.handler, [&] { return open(*likely); });
    // A file that another program holds does exist, so its error is returned instead of starting a
    // search.
    if (file.ok() || file.error().share_violation) return file;
  }
  std::optional<DosPaths::FoundFile> found = state.paths.find_file(dos_path);
  if (!found) return std::nullopt;
  return with_retries(state.handler, [&] { return open(found->path); });
}

// Length of a record file / its record length; nullopt when it is missing or
// failed.
std::optional<double> records_in(UpdateState& state, const std::string& dos_path, std::size_t length_of_record) {
  auto file = open_found<RecordFile>(state, dos_path, [&](const std::filesystem::path& host) {
    return RecordFile::open(host, length_of_record, FileAccess::kReadBriefly, dos_path);
  });
  // The optional is empty when nothing matched the path; the ErrorOr inside it fails when a match
  // would not open.
  if (!file || !file->ok()) return std::nullopt;
  const std::uint64_t length = (*file)->length_at_open();
  (void)with_retries(state.handler, [&] { return (*file)->close(); });
  // A partial last record gives a fraction: 150 bytes in records of 60 make 2.5, which count_list
  // then converts.
  return static_cast<double>(length) / static_cast<double>(length_of_record);
}

std::optional<double> lines_in(UpdateState& state, const std::string& dos_path) {
  auto file = open_found<TextReader>(
      state, dos_path, [&](const std::filesystem::path& host) { return TextReader::open_briefly(host, dos_path); });
  if (!file || !file->ok()) return std::nullopt;
  TextReader& reader = file->value();
  double lines = 0;
  while (!reader.at_end()) {
    // One unreadable line drops the whole count, so count_list gives 0 and not a partial number.
    if (!with_retries(state.handler, [&] { return reader.skip_line(); })) return std::nullopt;
    ++lines;
  }
  reader.close();
  return lines;
}

}  // namespace

std::int16_t count_list(UpdateState& state, ListKind kind, const std::string& dos_path) {
  if (dos_path.empty()) return 0;
  // The paths are compared as text, so another spelling of the main board's list is counted.
  if (state.conference != 0 && dos_path == main_board_path(state.main_board, kind)) return 0;
  auto count = kind == ListKind::kDoors ? lines_in(state, dos_path) : records_in(state, dos_path, record_length(kind));
  return count ? to_int16_saturated(*count) : std::int16_t{0};
}

std::int16_t count_messages(UpdateState& state, const std::string& dos_path) {
  auto file = open_found<RecordFile>(state, dos_path, [&](const std::filesystem::path& host) {
    return RecordFile::open(host, kMessageBlock, FileAccess::kReadBriefly, dos_path);
  });
  if (!file || !file->ok()) return 0;
  RecordFile& base = file->value();
  std::int16_t count = 0;
  std::array<std::uint8_t, kMessageBlock> block{};
  // Records are numbered from 1. If the first block cannot be read, count keeps its 0 and the base
  // is still closed.
  if (with_retries(state.handler, [&] { return base.read(1, block); }).ok()) {
    std::span<const std::uint8_t, 4> number(block.data() + kActiveMessagesOffset, 4);
    count = to_int16_saturated(mbf_to_double(number));
  }
  (void)with_retries(state.handler, [&] { return base.close(); });
  return count;
}

}  // namespace kesto::update
