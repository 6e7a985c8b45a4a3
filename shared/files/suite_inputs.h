// The files no output of the suite may be written over: the suite's own
// files, CNAMES and a run's other inputs, each known by device and inode.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/files/dos_path.h"

namespace kesto {

// The suite's own files in the current folder, which its programs read.
inline constexpr std::string_view kSuiteFiles[] = {"KESTO.CFG", "KESTO.NET",   "KESTO.DAT",
                                                   "KESTO.BAK", "$KESTO1.MSG", "$KESTO2.MSG"};

class SuiteInputs {
 public:
  struct Input {
    // As messages name it: "KESTO.DAT", "CNAMES".
    std::string name;
    // What it is, for a message: "KESTO.DAT, one of the suite's files".
    std::string description;
  };

  // Nothing to keep: for output written where no suite file lives.
  SuiteInputs() = default;
  // kSuiteFiles where `paths` finds them, and CNAMES where `cnames_path` (as
  // the settings give it) leads; no CNAMES when it is empty.
  SuiteInputs(DosPaths& paths, std::string_view cnames_path);

  // One more input of the run (the display file a viewer reads).
  void add(std::filesystem::path host, Input input);

  // The input that writing `output` would overwrite, whatever the spelling of
  // its path (a second name, a link, another letter case); nullopt when it is
  // none. `replacing` names the one input a save is meant to replace, which
  // it may.
  std::optional<Input> written_over(const std::filesystem::path& output, std::string_view replacing = {}) const;

 private:
  struct Kept {
    std::filesystem::path host;
    Input input;
  };
  std::vector<Kept> kept_;
};

}  // namespace kesto
