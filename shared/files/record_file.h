// Random-access files of fixed-length records, addressed from record 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "shared/files/error.h"
#include "shared/files/file_ops.h"
#include "shared/files/record_lock.h"
#include "shared/files/unique_fd.h"

namespace kesto {

enum class FileAccess {
  // Read and write, created empty when missing; the default sharing of the
  // suite's own files.
  kReadWrite,
  // Read access only, shared: succeeds while other processes read or write
  // the file; fails with a share violation while another process holds an
  // exclusive lock on it. Fails with 53 when the file is missing.
  kReadShared,
  // kReadShared for a file read for a moment and closed at once: only a
  // regular file opens (anything else is 75, never waited on), and the shared
  // flock lock of the test stays taken while the file is open, so a program
  // asking for an exclusive flock lock meanwhile meets a share violation (on
  // Windows the open itself holds the file against an exclusive open).
  kReadBriefly,
  // A scratch file under a fixed name, read and write, starting empty: a
  // leftover of that name (a symbolic link included) is removed first and
  // the file is created exclusively, never through a link.
  kCreateFresh,
};

class RecordFile {
 public:
  // Opens host path `path` with records of `record_length` bytes. Errors name
  // the file `name` (the path when empty).
  static ErrorOr<RecordFile> open(const std::filesystem::path& path, std::size_t record_length, FileAccess access,
                                  std::string_view name = {});

  // Reads record n (from 1) into out (record_length bytes). A record past the
  // end reads as zero bytes; a partial last record is completed with zeros.
  Status read(std::uint32_t n, std::span<std::uint8_t> out);
  // Reads records first, first + 1, ... into out (a whole number of records)
  // in one go, as read would one by one.
  Status read_run(std::uint32_t first, std::span<std::uint8_t> out);
  // Writes record n whole, in place or as the next record. A failed write
  // leaves the file as it was (no half-written record stays behind).
  Status write(std::uint32_t n, std::span<const std::uint8_t> record);
  // write, over the bytes the caller last read from record n's place:
  // `held`, a whole record, or fewer where the file ends inside the place
  // (none where it ends at the place's start). The place is not read back.
  Status write_over(std::uint32_t n, std::span<const std::uint8_t> record, std::span<const std::uint8_t> held);
  // write_over for records first, first + 1, ... in one go: `records` a
  // whole number of records, `held` the bytes last read from their places
  // (fewer where the file ends inside them). A failed write leaves the file
  // as it was.
  Status write_run_over(std::uint32_t first, std::span<const std::uint8_t> records,
                        std::span<const std::uint8_t> held);
  // From now on each read locks the records it reads (shared) and each
  // write the record it writes (exclusive) for as long as it lasts, so that
  // programs doing the same never see a record half-written. A lock that
  // holds the whole file (a BBS node's) is a share violation.
  void use_record_locks() { record_locks_ = true; }
  // Locks records first .. first + count - 1 until release_records or the
  // close: exclusive keeps every other program from reading and writing
  // them, shared from writing them. Reads of them (and writes, when
  // exclusive) then take no lock of their own.
  Status hold_records(std::uint32_t first, std::uint32_t count, LockKind kind);
  void release_records();
  // Length in bytes.
  ErrorOr<std::uint64_t> length() const;
  // Length in bytes when the file was opened.
  std::uint64_t length_at_open() const { return length_at_open_; }
  // Whole records in the file (a trailing partial record does not count).
  ErrorOr<std::uint32_t> record_count() const;
  // The open file itself, whatever name now points to it.
  ErrorOr<FileIdentity> identity() const;
  // Flushes to the disk (fsync).
  Status sync();
  Status close();
  bool is_open() const { return fd_.is_open(); }
  std::size_t record_length() const { return record_length_; }
  const std::string& name() const { return name_; }

 private:
  RecordFile(UniqueFd fd, std::size_t record_length, bool writable, std::string name, std::uint64_t length);
  Error failed(Error error, FileOperation op) const { return error.about(op, name_); }
  // `records`: one record, or with `run` a whole number of them.
  Status check_write(std::uint32_t n, std::span<const std::uint8_t> records, bool run = false) const;
  // The lock a read or write of bytes [offset, offset + length) takes for
  // itself: none without record locks or inside a hold that covers it.
  ErrorOr<RangeLock> lock_for(std::uint64_t offset, std::uint64_t length, LockKind kind) const;
  // Writes records from n over `held`, their places' bytes in a file
  // `old_length` long, and puts them back when the write fails part way.
  Status put(std::uint32_t n, std::span<const std::uint8_t> records, std::span<const std::uint8_t> held,
             std::uint64_t old_length);
  UniqueFd fd_;
  std::size_t record_length_ = 0;
  std::uint64_t length_at_open_ = 0;
  bool writable_ = false;
  bool record_locks_ = false;
  RangeLock hold_;
  std::uint64_t hold_offset_ = 0;
  std::uint64_t hold_length_ = 0;  // 0: nothing held
  LockKind hold_kind_ = LockKind::kShared;
  std::string name_;
};

}  // namespace kesto
