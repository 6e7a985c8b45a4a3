// KESTO.DAT as the review walks it, record after record: read ahead a block
// at a time, and the records it changes written back in runs, so that a
// merge of many conferences costs few system calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "shared/conf_record.h"
#include "shared/files/record_file.h"

namespace kesto::merge {

class ConferenceRecords {
 public:
  // The file must exist; it is opened for reading and writing.
  static ErrorOr<ConferenceRecords> open(const std::filesystem::path& path);

  ConferenceRecords(ConferenceRecords&& other) noexcept;
  ConferenceRecords& operator=(ConferenceRecords&&) = delete;
  ConferenceRecords(const ConferenceRecords&) = delete;
  ConferenceRecords& operator=(const ConferenceRecords&) = delete;
  ~ConferenceRecords();

  // Whole records in the file.
  std::uint32_t count() const { return count_; }
  // Record n, from 1 to count(), in increasing order.
  ErrorOr<ConfRecord> read(std::uint32_t n);
  // Record n, the one read last, changed. It goes to the file with the
  // changed records that follow it, at the latest on flush() or close().
  Status write(std::uint32_t n, const ConfRecord& record);
  // Writes out the changed records held back. A failed write puts back what
  // the records held.
  Status flush();
  // flush(), then the file closed.
  Status close();

 private:
  ConferenceRecords(RecordFile blocks, UniqueFd fd, std::uint32_t count);
  RecordFile blocks_;  // a block of records to a read
  UniqueFd fd_;        // the same file, for the writes
  std::uint32_t count_ = 0;
  std::vector<std::uint8_t> block_;
  std::uint32_t block_number_ = 0;  // in block_, from 1; 0 for none
  // Changed records from run_first_ on, as they were and as they are now.
  std::uint32_t run_first_ = 0;
  std::vector<std::uint8_t> run_before_;
  std::vector<std::uint8_t> run_after_;
};

}  // namespace kesto::merge
