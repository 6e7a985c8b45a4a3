/*
 * Puts a DataFile behind the RecordStore interface: each call is forwarded to the one file object
 * the store owns, and results and errors come back unchanged.
 */
#include "editor/record_store.h"

#include <utility>

namespace kesto::editor {
namespace {

class DataFileStore : public RecordStore {
 public:
  explicit DataFileStore(DataFile file) : file_(std::move(file)) {}

  std::uint32_t count() const override { return file_.count(); }
  Status refresh() override { return file_.refresh(); }
  ErrorOr<ConfRecord> read(std::uint32_t n) override { return file_.read(n); }
  ErrorOr<WriteOutcome> change(std::uint32_t n, const std::function<void(ConfRecord&)>& change,
                               ConfRecord& written) override {
    return file_.change(n, change, &written);
  }

 private:
  DataFile file_;
};

}  // namespace

ErrorOr<std::unique_ptr<RecordStore>> open_data_file(const std::filesystem::path& path) {
  // Opening happens before the store is built, so a DataFileStore exists only around an opened
  // file.
  DataFile file = KESTO_TRY(DataFile::open(path));
  return std::unique_ptr<RecordStore>(std::make_unique<DataFileStore>(std::move(file)));
}

}  // namespace kesto::editor
