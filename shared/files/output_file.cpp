/*
 * Chooses how the output for a path is written and keeps to that choice until commit().
 * OutputFile::open checks the path against the inputs, then looks at its kind, follows links and
 * tests for other users of the file, and only then begins a replacement. The object ends up with
 * either a FileReplacement or a straight descriptor, and write() and commit() branch on which it
 * is. replace_file runs the whole sequence for bytes already in memory.
 */
#include "shared/files/output_file.h"

#include <fcntl.h>

#include <utility>
#include <vector>

#include "shared/files/host_calls.h"
#include "shared/files/host_io.h"

namespace kesto {
namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

Error refused(int number, const std::filesystem::path& path, std::string reason) {
  Error error{number};
  error.reason = std::move(reason);
  return error.about(FileOperation::kCreate, path.string());
}

// A FIFO or a device: written straight, never waited on.
ErrorOr<UniqueFd> open_straight(const std::filesystem::path& path, bool fifo) {
  ErrorOr<UniqueFd> fd = host::open_straight(path);
  // Only a FIFO gets this reason; the same number from a character device goes out with the host's
  // own error.
  if (!fd && fifo && fd.error().number == kDeviceUnavailable)
    return refused(kDeviceUnavailable, path, "a FIFO that no program reads");
  if (!fd) return host_io::error_at(fd.error(), path, FileOperation::kCreate);
  return fd;
}

}  // namespace

ErrorOr<OutputFile> OutputFile::open(const std::filesystem::path& path, const SuiteInputs& never_over,
                                     std::string_view replacing, NewFileAhead ahead) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kCreate, "");
  if (std::optional<SuiteInputs::Input> input = never_over.written_over(path, replacing))
    return refused(kPermissionDenied, path, "this is " + input->description + ", never written over");
  // What the path leads to, through any link (/dev/stdout included).
  ErrorOr<host::FileStatus> status = host::status_at(path);
  // Any failed look counts as no file yet. That covers a link whose target is not made yet, which
  // replaced_file() below still resolves.
  const bool exists = status.ok();
  const host::FileKind kind = exists ? status->kind : host::FileKind::kOther;
  if (exists && (kind == host::FileKind::kFifo || kind == host::FileKind::kCharDevice)) {
    UniqueFd fd = KESTO_TRY(open_straight(path, kind == host::FileKind::kFifo));
    return OutputFile(path, std::move(fd));
  }
  if (exists && kind == host::FileKind::kBlockDevice)
    return refused(kPathFileAccessError, path, "a block device takes no output");
  if (exists && kind == host::FileKind::kSocket) return refused(kPathFileAccessError, path, "a socket takes no output");
  if (exists && kind != host::FileKind::kRegular)
    return Error{kPathFileAccessError}.about(FileOperation::kCreate, path.string());
  // A link stays a link: the file it leads to is the one replaced.
  std::filesystem::path target = KESTO_TRY(replaced_file(path));
  // Opening for writing also refuses a file without write permission, which the rename would
  // replace, as it needs rights on the folder only.
  if (exists) {
    // Only a test: the file is neither changed nor kept open.
    ErrorOr<UniqueFd> held = host_io::open_file(target, O_WRONLY, host_io::Sharing::kReadWrite);
    if (!held) return held.error().about(FileOperation::kCreate, path.string());
  }
  FileReplacement replacement = KESTO_TRY(FileReplacement::begin(target, std::move(ahead)));
  return OutputFile(std::move(target), std::move(replacement));
}

OutputFile::OutputFile(std::filesystem::path target, FileReplacement replacement)
    : target_(std::move(target)), replacement_(std::move(replacement)) {}

OutputFile::OutputFile(std::filesystem::path target, UniqueFd straight)
    : target_(std::move(target)), straight_(std::move(straight)) {}

Status OutputFile::write(std::string_view bytes) {
  if (replacement_) return replacement_->write(bytes);
  // Also reached after a replacement was committed: it is gone by then and straight_ was never
  // opened.
  if (!straight_.is_open()) return Error{kBadFileNumber}.about(FileOperation::kWrite, target_.string());
  if (Status written = host::write_straight(straight_.get(), bytes); !written)
    return written.error().about(FileOperation::kWrite, target_.string());
  return {};
}

Status OutputFile::keep_rest_of_old_file(std::uint64_t offset) {
  // Belongs after the new bytes and before commit(): the copy is appended to them, and after the
  // rename the name leads to the new file.
  if (!replacement_ || !file_exists(target_)) return {};
  UniqueFd old = KESTO_TRY(host_io::open_file(target_, O_RDONLY, host_io::Sharing::kRead));
  std::vector<std::uint8_t> chunk(kCopyChunk);
  // With offset 1,000 and an old file of 151,000 bytes, the reads start at 1,000, 66,536 and
  // 132,072, and the one at 151,000 gives 0 and ends the copy. An offset at or past the end copies
  // nothing.
  for (std::uint64_t at = offset;;) {
    ErrorOr<std::size_t> n = host::read_at(old.get(), at, chunk);
    if (!n) return host_io::error_at(n.error(), target_, FileOperation::kRead);
    if (*n == 0) return {};
    KESTO_TRY(replacement_->write({reinterpret_cast<const char*>(chunk.data()), *n}));
    at += *n;
  }
}

Status OutputFile::commit() {
  if (replacement_) {
    Status committed = replacement_->commit();
    // Dropped whether or not the commit worked, so a failed commit() cannot be tried again on the
    // same object.
    replacement_.reset();
    return committed;
  }
  if (!straight_.is_open()) return Error{kBadFileNumber}.about(FileOperation::kClose, target_.string());
  if (int e = straight_.close(); e != 0) return host_io::error_at(error_from_errno(e), target_, FileOperation::kClose);
  return {};
}

Status replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    const SuiteInputs& never_over, std::string_view replacing, OldBytesAfter after) {
  OutputFile file = KESTO_TRY(OutputFile::open(path, never_over, replacing));
  KESTO_TRY(file.write({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
  // 100 new bytes over an old file of 256 keep its last 156, so the length stays 256.
  if (after == OldBytesAfter::kKept) KESTO_TRY(file.keep_rest_of_old_file(bytes.size()));
  return file.commit();
}

}  // namespace kesto
