// Line mode, for no terminal (a nightly job, a pipe): the screen becomes a
// plain UTF-8 log of its messages, keys come from standard input as bytes.
#pragma once

#include <set>
#include <string>

#include "shared/console/console_backend.h"

namespace kesto {

class LineBackend : public ConsoleBackend {
 public:
  LineBackend(int input_fd, int output_fd) : in_(input_fd), out_(output_fd) {}
  ~LineBackend() override { present(); }

  void changed(int row) override { dirty_.insert(row); }
  void line_end(int row, bool reached_by_line_end) override;
  void before_scroll() override { flush(); }
  void scrolled() override { dirty_.clear(); }  // rows emitted before moved up
  void before_clear() override { flush(); }
  void cleared() override { dirty_.clear(); }
  void present() override { flush(); }

  std::optional<Key> poll_key() override { return std::nullopt; }
  std::optional<Key> wait_key() override;
  bool wait_seconds(double seconds) override;
  LocalDateTime now() override { return local_now(); }
  void tone(double, double) override {}
  void bell() override {}

 private:
  struct Pending {
    int row = 0;
    std::string text;  // UTF-8
  };
  // Emits the pending line, then every other row written since it was last
  // emitted that holds text, in row order.
  void flush();
  void emit(const std::string& text);
  std::string row_text(int row) const;
  // Reads more of standard input; false at its end.
  bool fill();
  void skip_lf_after_cr();

  int in_, out_;
  std::set<int> dirty_;
  std::optional<Pending> pending_;
  std::string input_;
  bool input_ended_ = false;
  bool after_cr_ = false;  // an LF right after a CR is the same line end
};

}  // namespace kesto
