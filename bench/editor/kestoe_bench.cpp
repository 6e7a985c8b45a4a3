// kestoe at 65,535 conferences: the time from a key to the settled screen of
// the real program in a pseudo-terminal, its CPU time while it waits, and
// Paint and Assign over every conference beside a plain read-and-write loop
// of the same records.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/editor_state.h"
#include "editor/record_commands.h"
#include "shared/menu_pieces.h"
#include "shared/conf_record.h"
#include "shared/console/scripted_console.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint32_t kConferences = 65'535;

// A folder with KESTO.CFG (the defaults), KESTO.NET and 65,535 records.
class BenchFolder {
 public:
  // Builds the whole data file in memory and writes it in one go. The folder is new for each
  // BenchFolder, so records changed by one benchmark never reach the next.
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestoe-bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, hence the writable pattern.data() rather
    // than c_str().
    path_ = ::mkdtemp(pattern.data());
    kesto::ConfigRecord config = kesto::ConfigRecord::defaults();
    write("KESTO.CFG", config.encode());
    // 24 net names of 8 characters each, all blank.
    write("KESTO.NET", std::vector<std::uint8_t>(192, ' '));
    std::vector<std::uint8_t> dat;
    dat.reserve(std::size_t{kConferences} * kesto::ConfRecord::kSize);
    for (std::uint32_t i = 0; i < kConferences; ++i) {
      kesto::ConfRecord r{};
      r.ConfName.set("Conf " + std::to_string(i));
      r.ConfDesc.set("Description of conference " + std::to_string(i));
      // Cycles through 0 to 999, since i itself would not fit a 16-bit signed field beyond 32,767.
      r.MsgCount = static_cast<std::int16_t>(i % 1000);
      for (int c = 0; c < kesto::kColumnCount; ++c) r.color(c) = 112;
      auto bytes = r.encode();
      dat.insert(dat.end(), bytes.begin(), bytes.end());
    }
    write("KESTO.DAT", dat);
  }
  ~BenchFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  template <class Bytes>
  void write(const char* name, const Bytes& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything opens it.
    std::ofstream(path_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path path_;
};

// The real kestoe on a pseudo-terminal of 80x25.
class PtyEditor {
 public:
  explicit PtyEditor(const std::filesystem::path& folder) {
    winsize size{25, 80, 0, 0};
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      // The child leaves with _exit, so it neither flushes stdio buffers copied from the parent
      // nor runs the parent's exit handlers.
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LANG", "C.UTF-8", 1);
      ::setenv("KESTO_SOUND", "off", 1);
      ::execl(KESTO_BIN_DIR "/kestoe", "kestoe", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Takes in the start-up screen, which would otherwise be counted towards the first timed key.
    settle();
  }
  ~PtyEditor() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      // Goes on reading after the signal, so that a child still writing to the terminal is not
      // stuck on a full buffer while waitpid waits for it.
      drain_for(std::chrono::milliseconds(200));
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  bool ok() const { return pid_ > 0; }

  // Seconds from sending `keys` to the last byte of the screen they change,
  // the screen counted as settled after 150 ms without output.
  double key_to_settled(const std::string& keys) {
    const auto sent = Clock::now();
    (void)::write(master_, keys.data(), keys.size());
    // settle() returns when the last output arrived, not when it gave up waiting. If the last
    // bytes come 12 ms after the key, it returns about 162 ms after it, yet the result is 0.012.
    const auto last = settle();
    return std::chrono::duration<double>(last - sent).count();
  }

  // CPU seconds the program used in `idle` without keys.
  double cpu_while_idle(std::chrono::seconds idle) {
    const double before = cpu_seconds();
    // Output has to be read during the wait as well, or a full terminal buffer could block the
    // program and falsify its idle time.
    drain_for(idle);
    return cpu_seconds() - before;
  }

 private:
  // Each chunk read starts the 150 ms wait anew. With no output at all the result is the time of
  // the call, so such a key measures close to zero. A closed terminal ends the wait through read.
  Clock::time_point settle() {
    auto last = Clock::now();
    char buffer[65536];
    while (true) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 150) <= 0) return last;
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return last;
      bytes_ += static_cast<std::size_t>(n);
      last = Clock::now();
    }
  }
  // Polls in slices of 50 ms, so it can overrun the span by about one slice. What it reads is not
  // added to bytes_.
  void drain_for(Clock::duration span) {
    const auto end = Clock::now() + span;
    char buffer[65536];
    while (Clock::now() < end) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0 && ::read(master_, buffer, sizeof buffer) <= 0) return;
    }
  }
  // Splits the line at white space; indexes 13 and 14 are the user and system time in clock ticks.
  // This relies on the program name, the second field, containing no space. At 100 ticks a second,
  // 30 and 20 ticks give 0.5 seconds. A line that is missing or too short gives 0.
  double cpu_seconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string field;
    std::vector<std::string> fields;
    while (stat >> field) fields.push_back(field);
    if (fields.size() < 15) return 0;
    return (std::stod(fields[13]) + std::stod(fields[14])) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }
  int master_ = -1;
  pid_t pid_ = -1;

 public:
  // Grows only in settle(); callers take the difference around a key to get its share.
  std::size_t bytes_ = 0;  // screen output read so far
};

// Key sequences of an xterm.
struct TimedKey {
  const char* name;
  std::string bytes;
};
// Sent in this order in every round, so each key starts from the screen the previous one left, and
// End follows Home from the second round on.
const TimedKey kKeys[] = {{"End", "\x1b[F"}, {"PgUp", "\x1b[5~"}, {"F2", "\x1bOQ"}, {"Home", "\x1b[H"}};

void BM_KeyToSettledScreen(benchmark::State& state) {
  BenchFolder folder;
  PtyEditor editor(folder.path());
  if (!editor.ok()) {
    state.SkipWithError("kestoe did not start");
    return;
  }
  constexpr int kRounds = 20;
  std::vector<std::vector<double>> times(std::size(kKeys));
  std::vector<std::size_t> bytes(std::size(kKeys));
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round)
      for (std::size_t k = 0; k < std::size(kKeys); ++k) {
        const std::size_t before = editor.bytes_;
        times[k].push_back(editor.key_to_settled(kKeys[k].bytes));
        bytes[k] += editor.bytes_ - before;
      }
  }
  for (std::size_t k = 0; k < std::size(kKeys); ++k) {
    auto& t = times[k];
    std::sort(t.begin(), t.end());
    // With 20 sorted samples this is t[10], the upper of the two middle values; the factor turns
    // seconds into milliseconds.
    state.counters[std::string(kKeys[k].name) + "_median_ms"] = t[t.size() / 2] * 1000;
    state.counters[std::string(kKeys[k].name) + "_worst_ms"] = t.back() * 1000;
    // A key that drew nothing would time nothing.
    state.counters[std::string(kKeys[k].name) + "_bytes"] = static_cast<double>(bytes[k]) / kRounds;
  }
  state.counters["idle_cpu_ms_in_5s"] = editor.cpu_while_idle(std::chrono::seconds(5)) * 1000;
}
// One iteration, because the 20 rounds inside supply the samples and the byte averages divide by
// kRounds alone.
BENCHMARK(BM_KeyToSettledScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

// The editor's state over the folder's KESTO.DAT, as after start-up.
struct InProcessEditor {
  explicit InProcessEditor(const std::filesystem::path& folder)
      : e{console, kesto::ConfigRecord::defaults(),
          kesto::layout_columns(kesto::ConfigRecord::defaults().FieldSelection.str(),
                                kesto::UnknownCode::kKeepWithoutWidth),
          kesto::blank_net_names(kesto::kLocalNetwork), kesto::editor::open_data_file(folder / "KESTO.DAT").value()} {}
  // Must stay declared before e: members are initialised in this order, and e is built from the
  // console.
  kesto::ScriptedConsole console;
  kesto::editor::Editor e;
};

void BM_PaintAllConferences(benchmark::State& state) {
  BenchFolder folder;
  InProcessEditor editor(folder.path());
  // The records start with 112 and the passes alternate 113 and 114, so every pass gives the
  // column a colour it does not yet have.
  std::int16_t color = 113;
  for (auto _ : state) {
    // Both ends are included and count from 0, while ConfFile in the baseline numbers the same
    // records from 1.
    kesto::editor::paint_range(editor.e, 0, kConferences - 1, kesto::menu_column(kesto::ColumnCode::kNum), color);
    color = static_cast<std::int16_t>(color == 113 ? 114 : 113);
  }
  state.SetItemsProcessed(state.iterations() * kConferences);
}
BENCHMARK(BM_PaintAllConferences)->Unit(benchmark::kMillisecond);

void BM_AssignAllConferences(benchmark::State& state) {
  BenchFolder folder;
  InProcessEditor editor(folder.path());
  std::int16_t net = 1;
  for (auto _ : state) {
    kesto::editor::assign_range(editor.e, 0, kConferences - 1, net);
    // Runs 1, 2, up to 24 and back to 1, so consecutive passes never assign the same net.
    net = static_cast<std::int16_t>(net % 24 + 1);
  }
  state.SetItemsProcessed(state.iterations() * kConferences);
}
BENCHMARK(BM_AssignAllConferences)->Unit(benchmark::kMillisecond);

// The floor: the same records read, changed and written in one loop on the
// file layer.
void BM_BaselineReadWriteLoop(benchmark::State& state) {
  BenchFolder folder;
  auto file = kesto::ConfFile::open(folder.path() / "KESTO.DAT");
  std::int16_t net = 1;
  for (auto _ : state) {
    for (std::uint32_t n = 1; n <= kConferences; ++n) {
      // Reads the full record and writes it back, so every field but NetId keeps its value.
      kesto::ConfRecord r = *file->read(n);
      r.NetId = net;
      if (!file->write(n, r)) state.SkipWithError("write failed");
    }
    net = static_cast<std::int16_t>(net % 24 + 1);
  }
  state.SetItemsProcessed(state.iterations() * kConferences);
}
BENCHMARK(BM_BaselineReadWriteLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
