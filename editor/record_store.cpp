/*
 * Holds one open data file together with its identity, and compares that identity with the one the
 * path has now before each refresh, read and write. When the two differ, follow_name opens the
 * file again by its path and measures it before the operation goes on. The record count is
 * therefore only a measurement, renewed by refresh, by a change of file, or by a write that lies
 * beyond it.
 */
#include "editor/record_store.h"

#include <utility>

#include "shared/files/file_ops.h"

namespace kesto::editor {
namespace {

class DataFileStore : public RecordStore {
 public:
  DataFileStore(std::filesystem::path path, ConfFile file, FileIdentity identity, std::uint32_t count)
      : path_(std::move(path)), file_(std::move(file)), identity_(identity), count_(count) {}

  std::uint32_t count() const override { return count_; }

  Status refresh() override {
    KESTO_TRY(follow_name());
    count_ = KESTO_TRY(file_.record_count());
    return {};
  }

  ErrorOr<ConfRecord> read(std::uint32_t n) override {
    KESTO_TRY(follow_name());
    return file_.read(n);
  }

  ErrorOr<WriteOutcome> write(std::uint32_t n, const ConfRecord& record) override {
    KESTO_TRY(follow_name());
    // The file may have grown in place since it was measured.
    if (n > count_) count_ = KESTO_TRY(file_.record_count());
    // With 10 records last measured, a write to record 12 measures again: it goes through if the
    // file now has 12 and is refused if it has 11.
    if (n > count_) return WriteOutcome::kBeyondEnd;
    KESTO_TRY(file_.write(n, record));
    return WriteOutcome::kWritten;
  }

 private:
  Status follow_name() {
    const FileIdentity now = KESTO_TRY(file_identity(path_));
    if (now == identity_) return {};
    ConfFile file = KESTO_TRY(ConfFile::open(path_));
    // Asked of the opened file rather than copied from `now`, because the name may have moved
    // again between the check and the open.
    identity_ = KESTO_TRY(file.file().identity());
    count_ = KESTO_TRY(file.record_count());
    // Every write to the old file is complete; its name now leads elsewhere.
    (void)file_.close();
    file_ = std::move(file);
    return {};
  }

  std::filesystem::path path_;
  ConfFile file_;
  FileIdentity identity_;
  std::uint32_t count_;
};

}  // namespace

ErrorOr<std::unique_ptr<RecordStore>> open_data_file(const std::filesystem::path& path) {
  ConfFile file = KESTO_TRY(ConfFile::open(path));
  const FileIdentity identity = KESTO_TRY(file.file().identity());
  const std::uint32_t count = KESTO_TRY(file.record_count());
  return std::unique_ptr<RecordStore>(std::make_unique<DataFileStore>(path, std::move(file), identity, count));
}

}  // namespace kesto::editor
