// The text reader against a plain model of DOS line reading: CR LF, LF or a
// lone CR ends a line, a last line without an end counts, and only the first
// kKeptLineBytes of a line are kept.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/files/text_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::vector<std::string> model_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines.emplace_back(text.substr(at, std::min(end - at, kesto::TextReader::kKeptLineBytes)));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    at = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kesto::fuzz::ScratchFolder folder;
  folder.reset();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  folder.write("CNAMES", text);
  auto reader = kesto::TextReader::open("CNAMES");
  kesto::fuzz::check(reader.ok(), "a file that is there opens");
  std::vector<std::string> lines;
  while (!reader->at_end()) {
    auto line = reader->read_line();
    kesto::fuzz::check(line.ok(), "a line before the end reads");
    lines.push_back(*line);
  }
  kesto::fuzz::check(reader->read_line().error().number == kesto::kInputPastEnd, "past the end is error 62");
  kesto::fuzz::check(lines == model_lines(text), "the lines are those DOS reads");
  return 0;
}
