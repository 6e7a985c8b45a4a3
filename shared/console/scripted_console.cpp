/*
 * Runs a Console without a terminal. The test's calls queue keys, window sizes and actions in the
 * backend, and next_key works through them whenever the program polls, waits for a key or lets
 * time pass. Waits do not sleep: they add to a counter from which now() derives the time.
 * ScriptedConsole holds no state of its own and reaches the backend through scripted(); its
 * snapshots read the cells and turn them into UTF-8.
 */
#include "shared/console/scripted_console.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "shared/console/cp437.h"
#include "shared/console/scripted_backend.h"

namespace kesto {

std::optional<Key> ScriptedBackend::next_key() {
  while (!input.empty()) {
    // Copied and removed before it is used, so an action may itself push input, which then joins
    // the end of the queue.
    auto next = input.front();
    input.pop_front();
    if (const auto* size = std::get_if<WindowSize>(&next)) {
      window_ = *size;
      continue;
    }
    if (const auto* action = std::get_if<Action>(&next)) {
      (*action)();
      continue;
    }
    // Only a Key can be left in the variant here. With the window too small it is used up without
    // being returned, and the loop goes on to the next entry.
    if (window_shows_screen(window_.cols, window_.rows)) return std::get<Key>(next);
    refuse_unseen_key();
  }
  return std::nullopt;
}

bool ScriptedBackend::wait_seconds(double seconds) {
  // A queued key ends the wait at once: it is used up and no time is counted.
  bool ended_by_key = next_key().has_value();
  if (!ended_by_key && seconds > 0) waited += seconds;
  // The hook gets the full length asked for, even when a key ended the wait.
  if (wait_hook) wait_hook(seconds);
  return ended_by_key;
}

LocalDateTime ScriptedBackend::now() {
  using namespace std::chrono;
  const auto& t = start_time;
  sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                std::chrono::day{static_cast<unsigned>(t.day)}};
  // Whole seconds only: start 12:00:00 with 2.2 seconds waited since gives 12:00:02. Adding to a
  // time point carries past midnight into the next date.
  auto stamp = sys_seconds{day} + hours{t.hour} + minutes{t.minute} + seconds{t.second} +
               seconds{static_cast<long long>(std::floor(waited - waited_before_start))};
  auto day_of_stamp = floor<days>(stamp);
  year_month_day ymd{day_of_stamp};
  hh_mm_ss clock{stamp - day_of_stamp};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(clock.hours().count()),
          static_cast<int>(clock.minutes().count()),
          static_cast<int>(clock.seconds().count())};
}

namespace {
// The cast holds because the constructor below installs a ScriptedBackend.
ScriptedBackend& scripted(Console& console) { return static_cast<ScriptedBackend&>(console.backend()); }
const ScriptedBackend& scripted(const Console& console) {
  return static_cast<const ScriptedBackend&>(console.backend());
}
}  // namespace

ScriptedConsole::ScriptedConsole() : Console(std::make_unique<ScriptedBackend>()) {}

void ScriptedConsole::push_key(Key key) { scripted(*this).input.emplace_back(key); }
void ScriptedConsole::push_keys(std::string_view bytes) {
  for (char b : bytes) push_key(Key::plain(static_cast<std::uint8_t>(b)));
}
void ScriptedConsole::push_extended(std::uint8_t scan) { push_key(Key::extended(scan)); }
void ScriptedConsole::push_line(std::string_view text) {
  push_keys(text);
  push_key(Key::plain(keys::kEnter));
}
void ScriptedConsole::push_window_size(WindowSize size) { scripted(*this).input.emplace_back(size); }
void ScriptedConsole::push_action(std::function<void()> action) {
  scripted(*this).input.emplace_back(ScriptedBackend::Action(std::move(action)));
}
std::size_t ScriptedConsole::keys_left() const {
  const auto& input = scripted(*this).input;
  return static_cast<std::size_t>(
      std::count_if(input.begin(), input.end(), [](const auto& next) { return std::holds_alternative<Key>(next); }));
}

void ScriptedConsole::set_time(const LocalDateTime& t) {
  scripted(*this).start_time = t;
  // Waits made before this call no longer move the clock, while waited_seconds keeps its total.
  scripted(*this).waited_before_start = scripted(*this).waited;
}
double ScriptedConsole::waited_seconds() const { return scripted(*this).waited; }
void ScriptedConsole::on_wait(std::function<void(double seconds)> hook) { scripted(*this).wait_hook = std::move(hook); }

const std::vector<ToneEvent>& ScriptedConsole::tones() const { return scripted(*this).tones(); }
int ScriptedConsole::bell_count() const { return scripted(*this).bells(); }

std::string ScriptedConsole::row_text(int row) const { return text_at(row, 1, kScreenCols); }

bool ScriptedConsole::cursor_visible() const { return scripted(*this).cursor_visible(); }

std::string ScriptedConsole::text_at(int row, int col, int length) const {
  std::string bytes;
  // Columns past the last are left out, so the result can be shorter than asked.
  for (int c = col; c < col + length && c <= kScreenCols; ++c) {
    auto ch = cell(row, c).ch;
    bytes += ch == 0 ? ' ' : static_cast<char>(ch);
  }
  return cp437_to_utf8(bytes);
}

std::string ScriptedConsole::screen_text() const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string bytes;
    for (int c = 1; c <= kScreenCols; ++c) {
      auto ch = cell(r, c).ch;
      bytes += ch == 0 ? ' ' : static_cast<char>(ch);
    }
    out += cp437_to_utf8(trim_right(bytes));
    out += '\n';
  }
  return out;
}

}  // namespace kesto
