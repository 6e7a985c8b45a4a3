// KESTO.DAT of five records read ahead by a run that asks nobody, and
// records 1, 2 and 4 of it changed: the fixture of the data file's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "shared/data_file.h"
#include "tests/support/temp_dir.h"

namespace kesto::testing {

constexpr std::size_t kRecord = ConfRecord::kSize;
constexpr std::size_t kDescAt = 13;
constexpr std::size_t kNetAt = 100;

inline std::string record_bytes(std::string name) {
  name.resize(13, ' ');
  std::string record = name + std::string(77, '?');
  record.resize(kRecord, '\0');
  return record;
}

inline std::string with_desc(std::string record, std::string desc) {
  desc.resize(77, ' ');
  return record.replace(kDescAt, 77, desc);
}

inline std::string with_net(std::string record, char net) { return record.replace(kNetAt, 2, std::string{net, '\0'}); }

inline const std::string kRecords[] = {record_bytes("Main Board"), record_bytes("Games"), record_bytes("Ham Radio"),
                                       record_bytes("Chess"), record_bytes("Music")};

class HeldRun : public ::testing::Test {
 protected:
  HeldRun() {
    std::string all;
    for (const std::string& r : kRecords) all += r;
    dir.write("KESTO.DAT", all);
  }
  std::filesystem::path data() const { return dir.path() / "KESTO.DAT"; }
  DataFile open() {
    ErrorOr<DataFile> file = DataFile::open(data());
    EXPECT_TRUE(file);
    return std::move(*file);
  }
  // Reads all five records ahead and gives records 1, 2 and 4 descriptions.
  void change_some(DataFile& file) {
    for (std::uint32_t n = 1; n <= 5; ++n) ASSERT_TRUE(file.read_ahead(n, 8)) << n;
    for (std::uint32_t n : {1u, 2u, 4u}) {
      ErrorOr<WriteOutcome> changed =
          file.change(n, [&](ConfRecord& record) { record.ConfDesc.set("Taken " + std::to_string(n)); });
      ASSERT_TRUE(changed);
      EXPECT_EQ(*changed, WriteOutcome::kWritten);
    }
  }
  TempDir dir;
};

}  // namespace kesto::testing
