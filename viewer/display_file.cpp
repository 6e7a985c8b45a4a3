/*
 * Feeds a display file to the interpreter in pieces of up to kReadSize bytes. A caller can go
 * piece by piece with read_more or take the rest with read_all, and both leave the first failure
 * in status_.
 */
#include "viewer/display_file.h"

#include <span>
#include <utility>

#include "shared/files/host_calls.h"
#include "shared/files/read_through.h"

namespace kesto::viewer {
namespace {

constexpr std::size_t kReadSize = 256 * 1024;

}  // namespace

ErrorOr<std::unique_ptr<DisplayReader>> DisplayReader::open(const std::filesystem::path& file, const MacroText& macros,
                                                            LineSink& sink) {
  UniqueFd fd = KESTO_TRY(open_read_through(file));
  return std::unique_ptr<DisplayReader>(new DisplayReader(std::move(fd), macros, sink));
}

DisplayReader::DisplayReader(UniqueFd fd, const MacroText& macros, LineSink& sink)
    : fd_(std::move(fd)), interpreter_(macros, sink), buffer_(kReadSize, '\0') {}

bool DisplayReader::read_more() {
  if (complete_) return false;
  ErrorOr<std::size_t> got = host::read(fd_.get(), std::span(buffer_.data(), buffer_.size()));
  if (got && *got > 0) {
    interpreter_.feed(std::string_view(buffer_.data(), *got));
    return true;
  }
  // End of file and a failed read end alike: finish closes off what came before, and complete_
  // keeps it from running twice. Only status_ tells them apart.
  if (!got) status_ = got.error();
  interpreter_.finish();
  complete_ = true;
  return false;
}

Status DisplayReader::read_all() {
  while (read_more()) {
  }
  return status_;
}

}  // namespace kesto::viewer
