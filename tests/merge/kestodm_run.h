// Runs the whole kestodm flow on a ScriptedConsole in the current directory,
// and builds KESTO.DAT records byte by byte for its tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "merge/kestodm.h"
#include "tests/support/keys.h"
#include "tests/support/padding.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_run.h"

namespace kesto::testing {

// The five answers, each ended by Enter.
inline Keys answers(std::string_view source, const std::vector<std::string>& numbers) {
  std::string text = std::string(source) + "\r";
  for (const std::string& n : numbers) text += n + "\r";
  return Keys(text);
}

// The Part's example layout: name from column 1 for 20, description from
// column 22 for 60.
inline Keys example_answers(std::string_view source = "DESCS.TXT") { return answers(source, {"1", "20", "22", "60"}); }

inline const Keys kEnterKey = Keys("\r");
inline const Keys kEscKey = Keys("\x1b");

class KestodmRun : public ScriptedRun {
 public:
  explicit KestodmRun(Keys keys, std::vector<std::string> args = {})
      : ScriptedRun(
            [args = std::move(args)](ScriptedConsole& scripted) {
              DosPaths paths = paths_for({});
              return run_kestodm(scripted, paths, args);
            },
            {std::move(keys)}) {}
};

// The kestodm program, for a test that runs it as a process of its own.
inline std::string kestodm_program() { return std::string(KESTO_BIN_DIR) + "/kestodm"; }

// A KESTO.DAT record: the name and description blank-padded, then counts
// 1 to 5, network 2, the nine colours 112, reserved "RSVD" and level 20,
// which a merge must leave as they are.
inline std::string conf_bytes(std::string_view name, std::string_view desc = std::string(77, '?')) {
  return golden({.name = std::string(name),
                 .desc = std::string(desc),
                 .counts = {1, 2, 3, 4, 5},
                 .net = 2,
                 .reserved = {'R', 'S', 'V', 'D'},
                 .security = 20});
}

// The same record with another description.
inline std::string with_desc(std::string record, std::string_view desc) {
  return record.replace(13, 77, padded(desc, 77));
}

// Text lines ended by CR LF.
inline std::string crlf_lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view l : lines) out += std::string(l) + "\r\n";
  return out;
}

// A source line of the example layout: the name padded to column 21.
inline std::string example_line(std::string_view name, std::string_view desc) {
  std::string line(name);
  line.resize(21, ' ');
  return line + std::string(desc);
}

}  // namespace kesto::testing
