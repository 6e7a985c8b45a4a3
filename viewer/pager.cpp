/*
 * Computes views as index ranges over the stored lines, without changing the lines or remembering
 * a position: the caller passes in the current view and gets the next. Scrolling goes through
 * from(), which fills downwards from a top line, and stops at prompts go through at_prompt(),
 * which fills upwards from the prompt.
 */
#include "viewer/pager.h"

#include <algorithm>

namespace kesto::viewer {

View Pager::from(std::size_t top) const {
  View view{top, top, std::nullopt};
  while (view.end < lines_.size() && view.end - top < kViewRows && (view.end == top || !lines_.after_clear(view.end)))
    ++view.end;
  return view;
}

View Pager::at_prompt(std::size_t prompt) const {
  const MorePrompt& p = lines_.prompts()[prompt];
  // A prompt after some text of its line shows that line too.
  std::size_t end = std::min(p.line + (p.column > 0 ? 1 : 0), lines_.size());
  // Shows the last 24 lines before `end`, cut at the last clear: for end 30, top is 6, or 10 after
  // a clear at 10. The inner min keeps the unsigned subtraction from wrapping.
  std::size_t top = end == 0 ? 0 : std::max(lines_.screen_start(end - 1), end - std::min<std::size_t>(end, kViewRows));
  return View{top, end, prompt};
}

View Pager::first() const { return lines_.prompts().empty() ? end() : at_prompt(0); }

View Pager::go_on(const View& view) const {
  const auto& prompts = lines_.prompts();
  std::size_t next = view.prompt ? *view.prompt + 1 : 0;
  // After scrolling: the first prompt below what is shown.
  if (!view.prompt) {
    while (next < prompts.size() && at_prompt(next).end <= view.end) ++next;
  }
  return next < prompts.size() ? at_prompt(next) : end();
}

View Pager::page_down(const View& view) const {
  if (view.end >= lines_.size()) return from(view.top);  // the last lines stay
  return from(view.end);
}

// Stops at the start of the screen holding the line above, so the page may overlap the current
// one.
View Pager::page_up(const View& view) const {
  if (view.top == 0) return home();
  return from(std::max(lines_.screen_start(view.top - 1), view.top - std::min<std::size_t>(view.top, kViewRows)));
}

View Pager::end() const {
  if (lines_.size() == 0) return View{};
  std::size_t last = lines_.size() - 1;
  std::size_t top =
      std::max(lines_.screen_start(last), lines_.size() - std::min<std::size_t>(lines_.size(), kViewRows));
  return from(top);
}

// A prompt on the last line does not count: a key still leads on to end().
bool Pager::at_end(const View& view) const { return !view.prompt && view.end >= lines_.size(); }

}  // namespace kesto::viewer
