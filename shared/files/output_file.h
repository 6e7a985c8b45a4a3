// The one rule by which every output of the suite is written (display files,
// exports, KESTO.CFG, KESTO.NET):
// - never over one of the suite's inputs, whatever the spelling of the path;
// - through a symbolic link: the file it leads to is replaced, in that file's
//   own folder, and the link stays;
// - straight into a FIFO, a character device or a terminal, never replacing
//   it; a FIFO that no program reads is refused at once, never waited on;
// - a regular file, or none yet, is replaced in one step: written beside,
//   flushed, renamed over it.
// A folder, a block device or a socket takes no output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "shared/files/error.h"
#include "shared/files/file_ops.h"
#include "shared/files/suite_inputs.h"
#include "shared/files/unique_fd.h"

namespace kesto {

class OutputFile {
 public:
  // Output for `path`; nothing is written before commit() when it is a file
  // replaced. Refused, with nothing written: an input of `never_over` (error
  // 70, other than the one named `replacing`), a file another program holds
  // (a share violation), a FIFO nobody reads (68), a folder, block device or
  // socket (75). A new file made ahead for the file replaced is used if given.
  static ErrorOr<OutputFile> open(const std::filesystem::path& path, const SuiteInputs& never_over,
                                  std::string_view replacing = {}, NewFileAhead ahead = {});

  OutputFile(OutputFile&&) noexcept = default;
  OutputFile& operator=(OutputFile&&) = delete;

  Status write(std::string_view bytes);
  // Copies the bytes that the file replaced holds past its first `offset`, so
  // that a file saved for its record keeps what follows it. Nothing for a
  // new file or one written straight.
  Status keep_rest_of_old_file(std::uint64_t offset);
  // The output whole: the new file flushed and renamed into place, or the
  // device or FIFO closed. Dropped without it, a replaced file stays as it was.
  Status commit();

 private:
  OutputFile(std::filesystem::path target, FileReplacement replacement);
  OutputFile(std::filesystem::path target, UniqueFd straight);

  // The file the bytes reach: a link's target.
  std::filesystem::path target_;
  std::optional<FileReplacement> replacement_;
  UniqueFd straight_;
};

// What becomes of the bytes that the file replaced holds past the new ones.
enum class OldBytesAfter { kDropped, kKept };

// OutputFile for output held whole: `bytes`, then, when kept, what the old
// file holds past as many bytes (records no program of the suite knows).
Status replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    const SuiteInputs& never_over, std::string_view replacing = {},
                    OldBytesAfter after = OldBytesAfter::kDropped);

}  // namespace kesto
