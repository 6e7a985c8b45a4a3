#include "merge/description_file.h"

#include <span>
#include <utility>

#include "shared/files/host_calls.h"
#include "shared/files/host_io.h"

namespace kesto::merge {
namespace {

// Records are handed to the system in pieces of about this size.
constexpr std::size_t kWriteBatch = 64 * 1024;
// Records kept in memory as well: about 435,000 descriptions, more than a
// board has conferences, so that the review reads no record of most runs.
constexpr std::size_t kKeptBytes = 32 * 1024 * 1024;

}  // namespace

// A leftover KESTO.TMP is removed and the file made anew, never through a
// symbolic link and never shared with a file another program made meanwhile.
ErrorOr<DescriptionFile> DescriptionFile::create(const std::filesystem::path& path) {
  return DescriptionFile(KESTO_TRY(host_io::create_fresh(path)));
}

// The copy's room is taken at once, so that it is never moved as it grows;
// the system gives it memory only as it is written.
DescriptionFile::DescriptionFile(UniqueFd fd) : fd_(std::move(fd)) {
  pending_.reserve(kWriteBatch + kRecordLength);
  kept_.reserve(kKeptBytes);
}

Status DescriptionFile::append(std::string_view description) {
  std::string_view kept = description.substr(0, kRecordLength);
  pending_.append(kept);
  pending_.append(kRecordLength - kept.size(), ' ');
  if (kept_.size() + kRecordLength <= kKeptBytes) kept_.append(pending_, pending_.size() - kRecordLength, kRecordLength);
  if (pending_.size() >= kWriteBatch) return flush();
  return {};
}

Status DescriptionFile::flush() {
  Status written = host_io::write_all(fd_.get(), pending_.data(), pending_.size());
  pending_.clear();
  return written;
}

ErrorOr<std::string> DescriptionFile::read(std::uint32_t n) {
  if (n == 0) return Error{kIllegalArgument};
  const std::uint64_t at = std::uint64_t{n - 1} * kRecordLength;
  if (at + kRecordLength <= kept_.size()) return kept_.substr(at, kRecordLength);
  std::string record(kRecordLength, '\0');
  const std::size_t got =
      KESTO_TRY(host::read_at(fd_.get(), at, std::span(reinterpret_cast<std::uint8_t*>(record.data()), record.size())));
  // Every record was written before the first read: a short file is damaged.
  if (got < record.size()) return Error{kInputPastEnd};
  return record;
}

}  // namespace kesto::merge
