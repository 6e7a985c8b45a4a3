// Runs the whole kestoc flow on a ScriptedConsole in the current directory.
#pragma once

#include <string>
#include <vector>

#include "config/kestoc.h"
#include "tests/support/golden_files.h"
#include "tests/support/padding.h"
#include "tests/support/scripted_run.h"

namespace kesto::testing {

class KestocRun : public ScriptedRun {
 public:
  using Environment = testing::Environment;

  explicit KestocRun(std::vector<Keys> segments, Environment env = {})
      : ScriptedRun([paths = paths_for(std::move(env))](
                        ScriptedConsole& scripted) mutable { return run_kestoc(scripted, paths, {}); },
                    std::move(segments)) {}
};

// Enter at every field of one walk: title, two paths, the field-selection
// question, the eight options and the network number.
inline std::string enter_every_field() { return std::string(13, '\r'); }

}  // namespace kesto::testing
