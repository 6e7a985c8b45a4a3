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
  return 0;
}

// The directory search: the host file the path names and its length, if
// there is one.
std::optional<DosPaths::FoundFile> find_file(UpdateState& state, const std::string& dos_path) {
  if (dos_path.empty()) return std::nullopt;
  return state.paths.find_file(dos_path);
}

// Length of a record file / its record length; nullopt when it failed. The
// file is opened, as the BBS may hold it; its length is the directory
// search's, unless the open had to wait for the file.
std::optional<double> records_in(ErrorHandler& handler, const DosPaths::FoundFile& found, const std::string& dos_path,
                                 std::size_t length_of_record) {
  const int attempts_before = handler.attempts;
  auto file = with_retries(
      handler, [&] { return RecordFile::open(found.path, length_of_record, FileAccess::kReadShared, dos_path); });
  if (!file.ok()) return std::nullopt;
  ErrorOr<std::uint64_t> length = found.length;
  if (handler.attempts != attempts_before) length = with_retries(handler, [&] { return file->length(); });
  (void)with_retries(handler, [&] { return file->close(); });
  if (!length.ok()) return std::nullopt;
  return static_cast<double>(*length) / static_cast<double>(length_of_record);
}

std::optional<double> lines_in(ErrorHandler& handler, const std::filesystem::path& host, const std::string& dos_path) {
  auto file = with_retries(handler, [&] { return TextReader::open(host, dos_path); });
  if (!file.ok()) return std::nullopt;
  double lines = 0;
  while (!file->at_end()) {
    if (!with_retries(handler, [&] { return file->read_line(); }).ok()) return std::nullopt;
    ++lines;
  }
  file->close();
  return lines;
}

}  // namespace

std::int16_t count_list(UpdateState& state, ListKind kind, const std::string& dos_path) {
  if (dos_path.empty()) return 0;
  if (state.conference != 0 && dos_path == main_board_path(state.main_board, kind)) return 0;
  auto host = find_file(state, dos_path);
  if (!host) return 0;
  auto count = kind == ListKind::kDoors ? lines_in(state.handler, host->path, dos_path)
                                        : records_in(state.handler, *host, dos_path, record_length(kind));
  return count ? to_int16_saturated(*count) : std::int16_t{0};
}

std::int16_t count_messages(UpdateState& state, const std::string& dos_path) {
  auto host = find_file(state, dos_path);
  if (!host) return 0;
  ErrorHandler& handler = state.handler;
  auto file = with_retries(
      handler, [&] { return RecordFile::open(host->path, kMessageBlock, FileAccess::kReadShared, dos_path); });
  std::int16_t count = 0;
  if (file.ok()) {
    std::array<std::uint8_t, kMessageBlock> block{};
    if (with_retries(handler, [&] { return file->read(1, block); }).ok()) {
      std::span<const std::uint8_t, 4> number(block.data() + kActiveMessagesOffset, 4);
      count = to_int16_saturated(mbf_to_double(number));
    }
    (void)with_retries(handler, [&] { return file->close(); });
  }
  return count;
}

}  // namespace kesto::update
