// KESTO.CFG as the editor saves it after F8.
#pragma once

#include <string>

#include "tests/editor/editor_fixture.h"

namespace kesto::testing {

// F8 switches zero-suppress off: one byte of the record changes.
inline std::string saved_record() {
  std::string expected = fixture_config();
  expected[cfg::kZeroSuppress] = 'N';
  return expected;
}

}  // namespace kesto::testing
