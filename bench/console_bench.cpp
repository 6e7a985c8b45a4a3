// Cost of the screen for a program: cell writes and band scrolls through the
// model alone, and through the terminal backend drawing to a pseudo-terminal
// (capped refreshes, each sending only the changed cells).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "shared/console/line_backend.h"
#include "shared/console/scripted_console.h"
#include "shared/console/posix/terminal_backend.h"

namespace {

constexpr int kCellWrites = 1'000'000;
constexpr int kScrolls = 100'000;
constexpr int kProgressLines = 65'535;

// A progress counter as a sort writes it before every comparison: ten cells.
void write_cells(kesto::Console& console) {
  char text[11] = "Record    ";
  for (int i = 0; i < kCellWrites / 10; ++i) {
    text[9] = static_cast<char>('0' + i % 10);
    console.locate(16, 30);
    console.print(text);
  }
}

void scroll_band(kesto::Console& console) {
  console.set_band(2, 25);
  console.locate(25, 1);
  for (int i = 0; i < kScrolls; ++i) console.print_line("Conference 12345 updated");
}

// A terminal console on a pseudo-terminal whose output a thread reads away.
class PtyConsole {
 public:
  PtyConsole() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master_);
    ::unlockpt(master_);
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    ::setenv("TERM", "xterm-256color", 1);
    drain_ = std::thread([this] {
      char buffer[65536];
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 50) > 0 && ::read(master_, buffer, sizeof buffer) <= 0) break;
      }
    });
    if (auto backend = kesto::TerminalBackend::open(slave_, slave_))
      console = std::make_unique<kesto::Console>(std::move(backend));
  }
  ~PtyConsole() {
    console.reset();
    stop_ = true;
    drain_.join();
    ::close(slave_);
    ::close(master_);
  }
  std::unique_ptr<kesto::Console> console;

 private:
  int master_ = -1, slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread drain_;
};

void BM_MillionCellWrites_Model(benchmark::State& state) {
  kesto::ScriptedConsole console;
  for (auto _ : state) write_cells(console);
  state.SetItemsProcessed(state.iterations() * kCellWrites);
}
BENCHMARK(BM_MillionCellWrites_Model)->Unit(benchmark::kMillisecond);

void BM_100kBandScrolls_Model(benchmark::State& state) {
  kesto::ScriptedConsole console;
  for (auto _ : state) scroll_band(console);
  state.SetItemsProcessed(state.iterations() * kScrolls);
}
BENCHMARK(BM_100kBandScrolls_Model)->Unit(benchmark::kMillisecond);

// A workload on the terminal backend, presented after each pass.
template <class Workload>
void on_terminal(benchmark::State& state, Workload workload, int items) {
  PtyConsole pty;
  if (!pty.console) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  for (auto _ : state) {
    workload(*pty.console);
    pty.console->present();
  }
  state.SetItemsProcessed(state.iterations() * items);
}

void BM_MillionCellWrites_Terminal(benchmark::State& state) { on_terminal(state, write_cells, kCellWrites); }
BENCHMARK(BM_MillionCellWrites_Terminal)->Unit(benchmark::kMillisecond);

void BM_100kBandScrolls_Terminal(benchmark::State& state) { on_terminal(state, scroll_band, kScrolls); }
BENCHMARK(BM_100kBandScrolls_Terminal)->Unit(benchmark::kMillisecond);

// A workload on line mode logging to a file, as a nightly job runs.
template <class Workload>
void on_line_mode(benchmark::State& state, Workload workload) {
  char path[] = "/tmp/kesto_line_benchXXXXXX";
  int out = ::mkstemp(path);
  int in = ::open("/dev/null", O_RDONLY);
  if (out < 0 || in < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  for (auto _ : state) {
    [[maybe_unused]] auto emptied = ::ftruncate(out, 0);
    kesto::Console console(std::make_unique<kesto::LineBackend>(in, out));
    workload(console);
  }
  state.SetItemsProcessed(state.iterations() * kProgressLines);
  ::close(in);
  ::close(out);
  ::unlink(path);
}

// One scrolling progress line per record.
void BM_65535ProgressLines_LineMode(benchmark::State& state) {
  on_line_mode(state, [](kesto::Console& console) {
    console.set_band(2, 25);
    console.locate(25, 1);
    for (int i = 1; i <= kProgressLines; ++i)
      console.print_line("Conf# " + std::to_string(i) + "  Scripts:   0  Bulletins:  12  O.K");
  });
}
BENCHMARK(BM_65535ProgressLines_LineMode)->Unit(benchmark::kMillisecond);

// A counter the screen updates in place.
void BM_65535CounterUpdates_LineMode(benchmark::State& state) {
  on_line_mode(state, [](kesto::Console& console) {
    for (int i = 1; i <= kProgressLines; ++i) {
      console.locate(20, 38);
      console.print(std::to_string(i));
      console.poll_key();
    }
  });
}
BENCHMARK(BM_65535CounterUpdates_LineMode)->Unit(benchmark::kMillisecond);

}  // namespace
