// A console backend that says when a frame is due and records each row it is
// told changed, as the row then reads.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shared/console/inert_backend.h"

namespace kesto::testing {

class FrameBackend : public InertBackend {
 public:
  bool due = false;
  // (row, its text without trailing blanks) for each change.
  std::vector<std::pair<int, std::string>> changes;

  void changed(int row) override { changes.emplace_back(row, trim_right(screen().row_bytes(row))); }
  bool frame_due() const override { return due; }
};

}  // namespace kesto::testing
