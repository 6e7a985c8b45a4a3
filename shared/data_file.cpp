/*
 * Reads and changes fixed-size records in a file that other programs may rewrite or replace under
 * the same name. Before the file itself is touched, the code asks which file path_ leads to now,
 * and works on that one when its identity differs. A record is changed either alone under its own
 * lock, or within a run that read_ahead locks and copies, change alters in memory and
 * write_back_run puts back. A run must be written back before follow_name is called, because
 * taking up another file drops the run unwritten.
 */
#include "shared/data_file.h"

#include "shared/files/followed_name.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

namespace kesto {
namespace {

// Integer division leaves out a partial record at the end: two and a half records count as 2. The
// cap keeps a huge length from wrapping round to a small count.
std::uint32_t whole_records(std::uint64_t length) {
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(length / ConfRecord::kSize, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

ErrorOr<DataFile> DataFile::open(const std::filesystem::path& path) {
  ConfFile file = KESTO_TRY(ConfFile::open(path));
  // Identity and count come from the opened file, not from the path, so they describe the file
  // held even if the name moves on in between.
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
  // The new file is opened and identified before the old one is given up, so a failure in either
  // step leaves file_ and identity_ as they were.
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
  KESTO_TRY(write_back_run());
  KESTO_TRY(follow_name());
  return file_.read(n);
}

ErrorOr<ConfRecord> DataFile::read_ahead(std::uint32_t n, std::uint32_t run) {
  // Records held are the file's until they are written back: nobody else
  // can change them meanwhile.
  if (!holds(n)) {
    KESTO_TRY(write_back_run());
    KESTO_TRY(follow_name());
    if (n == 0 || n > count_) return file_.read(n);
    // At least one record and at most those left: with 10 records, n = 8 and run = 5 this is
    // min(5, 10 - 8 + 1) = 3.
    const std::uint32_t records = std::min(std::max<std::uint32_t>(run, 1), count_ - n + 1);
    KESTO_TRY(file_.file().hold_records(n, records, LockKind::kExclusive));
    run_bytes_.resize(std::size_t{records} * ConfRecord::kSize);
    if (Status read = file_.file().read_run(n, run_bytes_); !read) {
      // run_count_ is still 0 here, so release_run would return without unlocking anything; the
      // lock is released directly.
      file_.file().release_records();
      return read.error();
    }
    // This second copy stays as read: a record counts as changed when its held bytes differ from
    // it.
    run_read_ = run_bytes_;
    run_first_ = n;
    run_count_ = records;
  }
  return ConfRecord::decode(std::span<const std::uint8_t, ConfRecord::kSize>(held_bytes(n), ConfRecord::kSize));
}

// Unlocks the run and forgets it without writing. The buffers keep their old bytes; run_count_ = 0
// is what marks them as no longer held.
void DataFile::release_run() {
  if (run_count_ == 0) return;
  file_.file().release_records();
  run_first_ = run_count_ = 0;
}

Status DataFile::write_back_run() {
  if (run_count_ == 0) return {};
  ErrorOr<NamedFile> now = named_file(path_);
  if (!now) {
    release_run();
    return now.error().about(FileOperation::kWrite, file_.file().name());
  }
  if (now->identity != identity_) return change_in_new_file();
  count_ = whole_records(now->length);
  Status written = write_changed_records();
  // The run is let go whether or not the write succeeded, so a failed write is not tried again by
  // the next call.
  release_run();
  return written;
}

Status DataFile::write_changed_records() {
  // One past the last record that may be written: a run of 5 to 8 in a file now 6 records long
  // gives min(9, 7) = 7, so only 5 and 6 can be.
  const std::uint32_t end = std::min(run_first_ + run_count_, count_ + 1);
  std::uint32_t n = run_first_;
  while (n < end) {
    if (!changed(n)) {
      ++n;
      continue;
    }
    // With 5, 6 and 8 changed there are two writes, 5 to 6 and 8 alone; record 7 is not written.
    const std::uint32_t first = n;
    while (n < end && changed(n)) ++n;
    const std::size_t bytes = std::size_t{n - first} * ConfRecord::kSize;
    KESTO_TRY(file_.file().write_run_over(first, std::span<const std::uint8_t>(held_bytes(first), bytes),
                                          std::span<const std::uint8_t>(read_bytes(first), bytes)));
  }
  for (n = end; n < run_first_ + run_count_; ++n)
    if (changed(n)) dropped_.push_back(n);
  return {};
}

Status DataFile::change_in_new_file() {
  const std::uint32_t first = run_first_, count = run_count_;
  // The bytes are taken out and the run released before change is called: with the run still held,
  // change would alter the held copy and not the new file.
  std::vector<std::uint8_t> read = std::move(run_read_), changed = std::move(run_bytes_);
  run_read_.clear();
  run_bytes_.clear();
  // The old file's lock goes; its name leads elsewhere now.
  release_run();
  using Bytes = std::span<const std::uint8_t, ConfRecord::kSize>;
  for (std::uint32_t i = 0; i < count; ++i) {
    const Bytes base(read.data() + std::size_t{i} * ConfRecord::kSize, ConfRecord::kSize);
    const Bytes mine(changed.data() + std::size_t{i} * ConfRecord::kSize, ConfRecord::kSize);
    if (std::equal(base.begin(), base.end(), mine.begin())) continue;
    const WriteOutcome outcome = KESTO_TRY(change(first + i, [&](ConfRecord& record) {
      const auto now = record.encode();
      record = ConfRecord::decode(ConfRecord::merge_changes(base, mine, now));
    }));
    // A conference gone with the old file is left, and told.
    if (outcome == WriteOutcome::kBeyondEnd) dropped_.push_back(first + i);
  }
  return {};
}

ErrorOr<WriteOutcome> DataFile::change(std::uint32_t n, const std::function<void(ConfRecord&)>& change,
                                       ConfRecord* written) {
  if (holds(n)) {
    ConfRecord record = ConfRecord::decode(
        std::span<const std::uint8_t, ConfRecord::kSize>(held_bytes(n), ConfRecord::kSize));
    change(record);
    // Only memory changes here. kWritten is returned although the bytes reach the file later, in
    // write_back_run.
    const auto bytes = record.encode();
    std::copy(bytes.begin(), bytes.end(), held_bytes(n));
    if (written) *written = record;
    return WriteOutcome::kWritten;
  }
  KESTO_TRY(write_back_run());
  if (n == 0) return Error{kIllegalArgument}.about(FileOperation::kWrite, file_.file().name());
  // An empty outcome means the file was replaced while the lock was awaited, and the next round
  // locks the record in the new one. The callback has not run in such a round, so it is applied
  // only once.
  while (true) {
    KESTO_TRY(follow_name());
    KESTO_TRY(file_.file().hold_records(n, 1, LockKind::kExclusive));
    ErrorOr<std::optional<WriteOutcome>> outcome = change_locked(n, change, written);
    file_.file().release_records();
    if (!outcome) return outcome.error();
    if (*outcome) return **outcome;
  }
}

ErrorOr<std::optional<WriteOutcome>> DataFile::change_locked(std::uint32_t n,
                                                             const std::function<void(ConfRecord&)>& change,
                                                             ConfRecord* written) {
  // The name may have gone to a new file while the lock was awaited.
  if (KESTO_TRY(follow_name())) return std::optional<WriteOutcome>{};
  // count_ was measured just above with the lock held, so the end is judged by the present length.
  if (n > count_) return std::optional<WriteOutcome>{WriteOutcome::kBeyondEnd};
  std::array<std::uint8_t, ConfRecord::kSize> held{};
  KESTO_TRY(file_.file().read(n, held));
  ConfRecord record = ConfRecord::decode(held);
  change(record);
  const auto bytes = record.encode();
  KESTO_TRY(file_.file().write_over(n, bytes, held));
  if (written) *written = record;
  return std::optional<WriteOutcome>{WriteOutcome::kWritten};
}

Status DataFile::close() {
  Status written = write_back_run();
  // The file is closed even when the write-back failed; the write's error is then the one
  // returned.
  Status closed = file_.close();
  if (!written) return written;
  return closed;
}

}  // namespace kesto
