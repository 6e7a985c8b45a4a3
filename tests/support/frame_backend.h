// A console backend that says when a frame is due and records each row it is
// told changed, as the row then reads.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shared/console/console_backend.h"

namespace kesto::testing {

class FrameBackend : public ConsoleBackend {
 public:
  bool due = false;
  // (row, its text without trailing blanks) for each change.
  std::vector<std::pair<int, std::string>> changes;

  void changed(int row) override { changes.emplace_back(row, trim_right(screen().row_bytes(row))); }
  bool frame_due() const override { return due; }
  void present() override {}
  std::optional<Key> poll_key() override { return std::nullopt; }
  std::optional<Key> wait_key() override { return std::nullopt; }
  bool wait_seconds(double) override { return false; }
  LocalDateTime now() override { return {}; }
  void tone(double, double) override {}
  void bell() override {}
};

}  // namespace kesto::testing
