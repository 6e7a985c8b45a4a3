#include "shared/data_file.h"

#include "shared/files/followed_name.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

namespace kesto {
namespace {

std::uint32_t whole_records(std::uint64_t length) {
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(length / ConfRecord::kSize, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

ErrorOr<DataFile> DataFile::open(const std::filesystem::path& path) {
  ConfFile file = KESTO_TRY(ConfFile::open(path));
  const FileIdentity identity = KESTO_TRY(file.file().identity());
  const std::uint32_t count = KESTO_TRY(file.record_count());
  return DataFile(path, std::move(file), identity, count);
}

ErrorOr<bool> DataFile::follow_name() {
  const NamedFile now = KESTO_TRY(named_file(path_));
  if (now.identity == identity_) {
    count_ = whole_records(now.length);
    return false;
  }
  ConfFile file = KESTO_TRY(ConfFile::open(path_));
  identity_ = KESTO_TRY(file.file().identity());
  // Every write to the old file is complete; its name now leads elsewhere,
  // and records held from it are no longer the file's.
  release_run();
  (void)file_.close();
  file_ = std::move(file);
  count_ = KESTO_TRY(file_.record_count());
  return true;
}

Status DataFile::refresh() {
  KESTO_TRY(follow_name());
  return {};
}

ErrorOr<ConfRecord> DataFile::read(std::uint32_t n) {
  KESTO_TRY(follow_name());
  release_run();
  return file_.read(n);
}

ErrorOr<ConfRecord> DataFile::read_ahead(std::uint32_t n, std::uint32_t run) {
  // Records held are the file's until a change finds the name gone to
  // another file.
  if (!holds(n)) {
    KESTO_TRY(follow_name());
    release_run();
    if (n == 0 || n > count_) return file_.read(n);
    const std::uint32_t records = std::min(std::max<std::uint32_t>(run, 1), count_ - n + 1);
    KESTO_TRY(file_.file().hold_records(n, records, LockKind::kExclusive));
    run_bytes_.resize(std::size_t{records} * ConfRecord::kSize);
    if (Status read = file_.file().read_run(n, run_bytes_); !read) {
      file_.file().release_records();
      return read.error();
    }
    run_first_ = n;
    run_count_ = records;
  }
  return ConfRecord::decode(std::span<const std::uint8_t, ConfRecord::kSize>(held_bytes(n), ConfRecord::kSize));
}

void DataFile::release_run() {
  if (run_count_ == 0) return;
  file_.file().release_records();
  run_first_ = run_count_ = 0;
}

ErrorOr<WriteOutcome> DataFile::change(std::uint32_t n, const std::function<void(ConfRecord&)>& change,
                                       ConfRecord* written) {
  while (true) {
    KESTO_TRY(follow_name());
    const bool in_run = holds(n);
    if (!in_run) {
      release_run();
      if (n == 0) return Error{kIllegalArgument}.about(FileOperation::kWrite, file_.file().name());
      KESTO_TRY(file_.file().hold_records(n, 1, LockKind::kExclusive));
    }
    ErrorOr<std::optional<WriteOutcome>> outcome = change_locked(n, !in_run, change, written);
    if (!in_run) file_.file().release_records();
    if (!outcome) return outcome.error();
    if (*outcome) return **outcome;
  }
}

ErrorOr<std::optional<WriteOutcome>> DataFile::change_locked(std::uint32_t n, bool just_locked,
                                                             const std::function<void(ConfRecord&)>& change,
                                                             ConfRecord* written) {
  // The name may have gone to a new file while the lock was awaited; with
  // the run's lock held, change has just followed it and measured the file.
  if (just_locked && KESTO_TRY(follow_name())) return std::optional<WriteOutcome>{};
  const bool in_run = !just_locked;
  if (n > count_) return std::optional<WriteOutcome>{WriteOutcome::kBeyondEnd};
  std::array<std::uint8_t, ConfRecord::kSize> held{};
  if (in_run)
    std::copy_n(held_bytes(n), held.size(), held.begin());
  else
    KESTO_TRY(file_.file().read(n, held));
  ConfRecord record = ConfRecord::decode(held);
  change(record);
  const auto bytes = record.encode();
  KESTO_TRY(file_.file().write_over(n, bytes, held));
  if (in_run) std::copy(bytes.begin(), bytes.end(), held_bytes(n));
  if (written) *written = record;
  return std::optional<WriteOutcome>{WriteOutcome::kWritten};
}

Status DataFile::close() {
  release_run();
  return file_.close();
}

}  // namespace kesto
