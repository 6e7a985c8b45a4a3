// Keys as the sysop types them, and the window sizes the terminal takes
// between them, for a program on the scripted console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/console/key.h"
#include "shared/console/scripted_console.h"

namespace kesto::testing {

struct Keys {
  std::vector<Key> keys;
  // Each size with the number of keys before it.
  std::vector<std::pair<std::size_t, WindowSize>> windows;

  Keys() = default;
  // A text is its bytes typed one by one.
  Keys(std::string_view typed) { text(typed); }
  Keys(const char* typed) : Keys(std::string_view(typed)) {}
  Keys(const std::string& typed) : Keys(std::string_view(typed)) {}

  Keys& ext(std::uint8_t scan_code) { return keys.push_back(Key::extended(scan_code)), *this; }
  Keys& window(int cols, int rows) { return windows.emplace_back(keys.size(), WindowSize{cols, rows}), *this; }
  Keys& f(int n) { return ext(scan::function_key(n)); }
  Keys& alt(char letter) { return ext(scan::alt_scan(letter)); }
  Keys& text(std::string_view bytes) {
    for (char b : bytes) keys.push_back(Key::plain(static_cast<std::uint8_t>(b)));
    return *this;
  }
  Keys& enter() { return text("\r"); }
  Keys& esc() { return text("\x1B"); }
  Keys& times(int n, std::uint8_t scan_code) {
    for (int i = 0; i < n; ++i) ext(scan_code);
    return *this;
  }
  // `more` after these keys.
  Keys& then(const Keys& more) {
    for (const auto& [before, size] : more.windows) windows.emplace_back(keys.size() + before, size);
    keys.insert(keys.end(), more.keys.begin(), more.keys.end());
    return *this;
  }

  // Queues the keys on the console, each window size at its place among them.
  void queue_on(ScriptedConsole& console) const {
    auto window = windows.begin();
    for (std::size_t i = 0; i <= keys.size(); ++i) {
      for (; window != windows.end() && window->first == i; ++window) console.push_window_size(window->second);
      if (i < keys.size()) console.push_key(keys[i]);
    }
  }
};

inline Keys operator+(Keys a, const Keys& b) { return std::move(a.then(b)); }

}  // namespace kesto::testing
