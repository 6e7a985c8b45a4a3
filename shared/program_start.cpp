#include "shared/program_start.h"

namespace kesto {
namespace {

// A line longer than this is not an outcome line anyone wrote whole.
constexpr std::size_t kLineRoom = 4096;

}  // namespace

void OutcomeLine::add(std::string_view bytes) {
  bytes_.append(bytes);
  // Only the last line counts: keep no more than one can be.
  if (bytes_.size() > 2 * kLineRoom) bytes_.erase(0, bytes_.size() - kLineRoom);
}

std::string OutcomeLine::line() const {
  std::string_view text = bytes_;
  while (!text.empty() && text.back() == '\n') {
    text.remove_suffix(1);
    // CR LF, as a Windows program's text mode ends a line.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  }
  const std::size_t start = text.rfind('\n');
  return std::string(start == std::string_view::npos ? text : text.substr(start + 1));
}

}  // namespace kesto
