// A backend that shows nothing and takes no keys: a screen drawn only to be
// read back (kestov's picture of one screen), or a base for a test's own.
#pragma once

#include <optional>

#include "shared/console/console_backend.h"

namespace kesto {

class InertBackend : public ConsoleBackend {
 public:
  void present() override {}
  std::optional<Key> poll_key() override { return std::nullopt; }
  std::optional<Key> wait_key() override { return std::nullopt; }
  bool wait_seconds(double) override { return false; }
  LocalDateTime now() override { return {}; }
  void tone(double, double) override {}
  void bell() override {}
};

}  // namespace kesto
