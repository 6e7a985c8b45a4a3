// The display-file interpreter and its three renderings on any bytes: no
// line wider than the screen, prompts and clears where lines are, the same
// screen whatever pieces the file comes in, and every rendering whole.
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "tests/viewer/render_whole.h"
#include "viewer/ansi_export.h"
#include "viewer/display_interpreter.h"
#include "viewer/html_export.h"
#include "viewer/rendered_output.h"

namespace {

using namespace kesto::viewer;

// Fixed texts for the macros, so that two passes over the same bytes can't differ by the clock.
const MacroText kMacros{"12-24-26", "09:15"};

// Extra arguments follow the macros into the rendering, such as the title "CNFN" for the page.
template <class Output, class... Args>
std::string rendered(std::string_view file, Args... args) {
  return kesto::viewer::testing::render_whole<Output>(file, kMacros, args...);
}

// Equal means the same lines, cells, prompts and clears. Sizes are compared first, since the loops
// index both sides by the size of the first.
bool same(const ScreenLines& a, const ScreenLines& b) {
  if (a.size() != b.size() || a.prompts() != b.prompts()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto x = a.cells(i), y = b.cells(i);
    if (a.after_clear(i) != b.after_clear(i) || x.size() != y.size()) return false;
    for (std::size_t k = 0; k < x.size(); ++k)
      if (!(x[k] == y[k])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const ScreenLines whole = interpret(file, kMacros);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    kesto::fuzz::check(whole.cells(i).size() <= static_cast<std::size_t>(kLineWidth), "a line fits the screen");
    for (const kesto::Cell& cell : whole.cells(i))
      kesto::fuzz::check(cell.fg < 32 && cell.bg < 8, "a cell has a screen colour");
  }
  std::size_t last_prompt = 0;
  for (const MorePrompt& prompt : whole.prompts()) {
    // A prompt may stand at whole.size(), after the last line, and several may share a line; they
    // may not go backwards.
    kesto::fuzz::check(prompt.line <= whole.size() && prompt.line >= last_prompt, "prompts in order, at lines");
    last_prompt = prompt.line;
  }
  // The first byte decides the size of the pieces the file comes in.
  const std::size_t piece = size > 0 ? data[0] % 16 + 1 : 1;
  ScreenLines pieces;
  DisplayInterpreter interpreter(kMacros, pieces);
  // A first byte of 35 gives pieces of 35 % 16 + 1 = 4 bytes. That byte stays part of the file,
  // and substr shortens the last piece.
  for (std::size_t at = 0; at < size; at += piece) interpreter.feed(file.substr(at, piece));
  // The comparison needs finish(), since the interpreter learns only here that no more bytes will
  // come.
  interpreter.finish();
  kesto::fuzz::check(same(whole, pieces), "pieces of any size give the same screen");

  const std::string ansi = rendered<AnsiExport>(file);
  kesto::fuzz::check(ansi.ends_with("\x1b[0m"), "the ANSI file ends with the colours reset");
  const std::string page = rendered<HtmlExport>(file, "CNFN");
  kesto::fuzz::check(page.ends_with("</pre></body></html>\n"), "the page is whole");
  const std::size_t body = page.find("<pre>\n") + 6, body_end = page.rfind("</pre>");
  // Inside the body a "<" may only open or close a colour tag, so one from the file must have been
  // escaped. When none is left, find returns npos, which lies beyond body_end and ends the loop.
  for (std::size_t at = page.find('<', body); at < body_end; at = page.find('<', at + 1))
    kesto::fuzz::check(page.compare(at, 3, "<c-") == 0 || page.compare(at, 4, "</c-") == 0, "no markup from the file");
  // The result is dropped; this rendering only has to get through any input.
  rendered<PlainText>(file);
  return 0;
}
