// Runs the whole kestoc flow on a ScriptedConsole in the current directory.
#pragma once

#include <string>
#include <vector>

#include "config/kestoc.h"
#include "tests/support/golden_files.h"
#include "tests/support/scripted_run.h"

namespace kesto::testing {

class KestocRun : public ScriptedRun {
 public:
  using Environment = testing::Environment;

  explicit KestocRun(std::vector<std::string> segments, Environment env = {})
      : ScriptedRun([paths = paths_for(std::move(env))](
                        ScriptedConsole& scripted) mutable { return run_kestoc(scripted, paths, {}); },
                    std::move(segments)) {}
};

// Enter at every field of one walk: title, two paths, the field-selection
// question, the eight options and the network number.
inline std::string enter_every_field() { return std::string(13, '\r'); }

// `text` repeated n times (for box characters, which are several bytes in UTF-8).
inline std::string times(int n, const std::string& text) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

}  // namespace kesto::testing
