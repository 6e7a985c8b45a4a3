// KESTO.DAT as the editor reads and writes it: one record at a time, always
// in the file the name KESTO.DAT points to now.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "shared/conf_record.h"
#include "shared/data_file.h"
#include "shared/files/error.h"

namespace kesto::editor {

class RecordStore {
 public:
  virtual ~RecordStore() = default;
  // Whole records in the file, as last measured.
  virtual std::uint32_t count() const = 0;
  // Takes up the file the name points to now and measures it again.
  virtual Status refresh() = 0;
  // Record n from 1; past the end all zero bytes.
  virtual ErrorOr<ConfRecord> read(std::uint32_t n) = 0;
  // Record n as the file holds it now, changed by `change` and written back
  // at once into `written`; a record past the end is refused, never
  // appended.
  virtual ErrorOr<WriteOutcome> change(std::uint32_t n, const std::function<void(ConfRecord&)>& change,
                                       ConfRecord& written) = 0;
};

using StoreOpener = std::function<ErrorOr<std::unique_ptr<RecordStore>>(const std::filesystem::path&)>;

// KESTO.DAT at `path`, created empty when missing, followed by name and
// length (DataFile): the nightly update may replace it or cut it short
// while the editor runs.
ErrorOr<std::unique_ptr<RecordStore>> open_data_file(const std::filesystem::path& path);

}  // namespace kesto::editor
