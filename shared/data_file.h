// KESTO.DAT as the programs that change its records in place use it: always
// the file the name KESTO.DAT points to now, never written past its end,
// and each record changed as the file holds it at that moment, so that only
// the field changed differs from what another program wrote meanwhile.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "shared/conf_record.h"
#include "shared/files/error.h"
#include "shared/files/file_ops.h"

namespace kesto {

enum class WriteOutcome { kWritten, kBeyondEnd };

class DataFile {
 public:
  // KESTO.DAT at `path`, created empty when missing.
  static ErrorOr<DataFile> open(const std::filesystem::path& path);

  // Whole records in the file, as last measured: every read and change
  // measures it again.
  std::uint32_t count() const { return count_; }
  // Takes up the file the name points to now and measures it.
  Status refresh();
  // Record n from 1; past the end all zero bytes.
  ErrorOr<ConfRecord> read(std::uint32_t n);
  // Record n as the file holds it now, handed to `change` and written back
  // at once, with every other program kept from it meanwhile. A record at
  // or past the file's end is never written. A record held by read_ahead
  // is changed as held, and written back with its run. `written`, when
  // given, receives the record as written.
  ErrorOr<WriteOutcome> change(std::uint32_t n, const std::function<void(ConfRecord&)>& change,
                               ConfRecord* written = nullptr);
  // For a run that asks nobody: record n from the records held, after
  // writing back the run held before and reading and holding the next `run`
  // records (not past the end) when n is not among them. Records held stay
  // locked against every other program until they are written back: by a
  // read, a change outside them, write_back_run, the close, or a read_ahead
  // past them. A change of a record held is made on the bytes read and
  // written back with the run's other changes, each unbroken stretch of
  // changed records in one write, after KESTO.DAT was followed by its name
  // once more: never past the file's end then, and into the file the name
  // now points to, record by record as change would, when it is another.
  ErrorOr<ConfRecord> read_ahead(std::uint32_t n, std::uint32_t run);
  // Writes back the changes of the records held and lets them go.
  Status write_back_run();
  // The records whose changes a write-back left because they were no longer
  // in the file (cut short, or gone with a replaced one), each told once.
  std::vector<std::uint32_t> take_dropped() { return std::exchange(dropped_, {}); }
  Status close();

 private:
  DataFile(std::filesystem::path path, ConfFile file, FileIdentity identity, std::uint32_t count)
      : path_(std::move(path)), file_(std::move(file)), identity_(identity), count_(count) {}
  // Opens the file the name points to now when it is another; true then.
  // Measures the file either way.
  ErrorOr<bool> follow_name();
  void release_run();
  // The changed records held, written over what was read from them; the
  // file is KESTO.DAT still, measured just before.
  Status write_changed_records();
  // The changed records held, each changed again in the file the name now
  // points to: only the bytes the run changed.
  Status change_in_new_file();
  bool holds(std::uint32_t n) const { return n >= run_first_ && n - run_first_ < run_count_; }
  std::uint8_t* held_bytes(std::uint32_t n) {
    return run_bytes_.data() + std::size_t{n - run_first_} * ConfRecord::kSize;
  }
  const std::uint8_t* read_bytes(std::uint32_t n) const {
    return run_read_.data() + std::size_t{n - run_first_} * ConfRecord::kSize;
  }
  bool changed(std::uint32_t n) {
    return !std::equal(read_bytes(n), read_bytes(n) + ConfRecord::kSize, held_bytes(n));
  }
  // change of record n under its lock, just taken; nullopt when the file
  // was replaced meanwhile and the change must start again.
  ErrorOr<std::optional<WriteOutcome>> change_locked(std::uint32_t n, const std::function<void(ConfRecord&)>& change,
                                                     ConfRecord* written);

  std::filesystem::path path_;
  ConfFile file_;
  FileIdentity identity_;
  std::uint32_t count_;
  std::uint32_t run_first_ = 0;  // of the records held
  std::uint32_t run_count_ = 0;  // 0: none held
  std::vector<std::uint8_t> run_bytes_;  // as changed
  std::vector<std::uint8_t> run_read_;   // as read
  std::vector<std::uint32_t> dropped_;
};

}  // namespace kesto
