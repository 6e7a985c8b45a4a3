// Line mode, for no terminal (a nightly job, a pipe): the screen becomes a
// plain UTF-8 log of its messages, keys come from standard input as bytes.
#pragma once

#include <array>
#include <bitset>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shared/console/console_backend.h"

namespace kesto {

class LineBackend : public ConsoleBackend {
 public:
  // `error_fd`: where also_to_standard_error copies failures (-1: nowhere).
  LineBackend(int input_fd, int output_fd, int error_fd = -1);
  ~LineBackend() override;

  // Line mode on this process's standard input, output and error; the log
  // begins with a line naming the program, its version, the local time and
  // the current folder, so that runs appended to one log stand apart.
  static std::unique_ptr<LineBackend> for_this_process();

  void changed(int row) override { dirty_[static_cast<std::size_t>(row)] = true; }
  void line_end(int row, bool reached_by_line_end) override;
  void continued(int row) override;
  void before_scroll() override { flush_and_send_when_due(); }
  void scrolled() override;
  void before_clear() override { flush_and_send_when_due(); }
  void cleared(int first_row, int last_row) override;
  void present() override;
  void suspend() override;

  std::optional<Key> poll_key() override { return std::nullopt; }
  std::optional<Key> wait_key() override;
  bool wait_seconds(double seconds) override;
  LocalDateTime now() override { return local_now(); }
  void tone(double, double) override {}
  void bell() override {}

  // `text` and a line end on standard error, after the program's name.
  void copy_to_errors(std::string_view text);
  // `text` (code page 437) as a line of its own in the log, after what the
  // screen showed before it.
  void note(std::string_view text);

 private:
  struct RowText {
    int row = 0;
    std::string text;  // UTF-8
  };
  // Logs the pending line, then every other row written since it was last
  // logged whose text is new, in row order. `may_leave_open`: the cursor's
  // row, when it comes last, is logged without its line end, so that what is
  // typed after a prompt goes on the same log line. A `held` row waits for a
  // later flush.
  void flush(bool may_leave_open, std::optional<int> held = std::nullopt);
  void log_row(int row, const std::string& text, bool leave_open = false);
  void log_continuation(bool leave_open);
  void close_open_line();
  void flush_and_send_when_due() {
    flush(false);
    send_when_due();
  }
  // Adds to the log; send_when_due writes what was added once there is
  // enough of it or it has waited long enough, send_out at once. Each step
  // that may add to the log ends with one of them.
  void write_out(std::string_view bytes);
  void send_when_due();
  void send_out();
  // The row's characters up to its last one that is not blank, in UTF-8.
  const std::string& row_text(int row);
  // Reads more of standard input; false at its end.
  bool fill();
  void skip_lf_after_cr();

  int in_, out_, err_;
  // The cursor's row at the last key wait: while keys are typed on it, the
  // row is logged once, when the typing there ends.
  std::optional<int> typing_row_;
  // The log goes to a pipe or socket whose reader may go away.
  bool out_may_close_ = false;
  bool out_lost_ = false;
  static constexpr std::size_t kUnsentBytes = 8192;
  static constexpr auto kUnsentTime = std::chrono::milliseconds(100);
  std::string unsent_;
  std::size_t unsent_checked_ = 0;  // the length of unsent_ send_when_due last saw
  std::optional<std::chrono::steady_clock::time_point> unsent_since_{};
  // Rows written since they were last logged.
  std::bitset<kScreenRows + 1> dirty_;
  std::optional<RowText> pending_;
  // Each row's cells when row_text last read them, and the text they make.
  struct SeenRow {
    std::array<Cell, kScreenCols> cells{};
    bool read = false;
    std::string text;
  };
  std::array<SeenRow, kScreenRows + 1> seen_{};
  // Each row's text as the log last showed it, while the row still holds it.
  std::array<std::optional<std::string>, kScreenRows + 1> logged_{};
  // The last log line, still without its line end.
  std::optional<RowText> open_;
  // The open line is a text that filled its row and goes on at the start of
  // this row: a scroll of the band moves it there, it does not end it.
  std::optional<int> continues_on_;
  std::string input_;
  // Whole blocks of input are read at once only where the keys not used can
  // be given back (a file); else one byte at a time, each when it is needed.
  bool reads_ahead_ = true;
  bool input_ended_ = false;
  bool after_cr_ = false;  // an LF right after a CR is the same line end
};

// In line mode, writes `text` and a line end to standard error as well,
// after the program's name, so that a nightly job's failures reach its mail;
// nothing on a terminal, or where standard error is the log itself.
void also_to_standard_error(Console& console, std::string_view text);
// In line mode only, `text` as a line of the log: what a run that changes
// the screen faster than the log follows it did (a terminal shows it).
void note_in_log(Console& console, std::string_view text);

}  // namespace kesto
