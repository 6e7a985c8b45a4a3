// kestodm /A, the real program, on n conferences and an n-line source file,
// beside the floor of the same run: KESTO.DAT read whole, the source read
// line by line, KESTO.DAT written once. Reports the ratio to the floor and
// the growth over n (fitted to n log n).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shared/files/text_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A conference name of up to 13 characters, spread over the alphabet.
std::string conference_name(std::uint32_t n) {
  static const char* const kWords[] = {"Chess", "Ham", "Games", "Prog", "Sysop", "Net", "Music", "Film"};
  return std::string(kWords[(n * 2654435761u >> 7) % 8]) + " " + std::to_string(n);
}

// n conferences, and a source of n lines in another order: nine in ten name
// a conference (in mixed case), the rest name none; every 64th line is given
// again lower down, and short lines are mixed in.
struct BenchFiles {
  explicit BenchFiles(std::uint32_t n)
      : dir(fs::temp_directory_path() / ("kestodm-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
    for (std::uint32_t c = 0; c < n; ++c) {
      std::string record = padded(conference_name(c), 13) + std::string(77, '?');
      record += std::string(12, '\0');
      for (int i = 0; i < 9; ++i) record += std::string("\x70\x00", 2);
      record += std::string(6, '\0');
      dat += record;
    }
    std::string source;
    for (std::uint32_t line = 0; line < n; ++line) {
      const std::uint32_t c = (line * 40499u) % n;
      std::string name = line % 10 == 9 ? "Nowhere " + std::to_string(line) : conference_name(c);
      if (line % 2)
        for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      const std::string desc = "Description of line " + std::to_string(line) + " for the conference menu, taken over";
      source += padded(name, 21) + desc + "\r\n";
      if (line % 64 == 0) source += padded(name, 21) + "A later line of the same name\r\n";
      if (line % 100 == 0) source += "-- page --\r\n";
    }
    write_file(dir / "DESCS.TXT", source);
    write_file(dir / "answers.txt", "DESCS.TXT\n1\n20\n22\n60\n");
  }
  ~BenchFiles() { fs::remove_all(dir); }

  fs::path dir;
  std::string dat;
};

struct ProgramRun {
  double seconds = 0;
  int status = -1;
};

ProgramRun run_kestodm(const BenchFiles& files) {
  const std::string exe = std::string(KESTO_BIN_DIR) + "/kestodm";
  const std::string answers = (files.dir / "answers.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, answers.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char arg0[] = "kestodm", arg1[] = "/A";
  char* argv[] = {arg0, arg1, nullptr};
  ProgramRun run;
  const fs::path old = fs::current_path();
  fs::current_path(files.dir);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::current_path(old);
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// The unavoidable part: both files in, KESTO.DAT out once.
double run_floor(const BenchFiles& files) {
  const auto start = Clock::now();
  std::string dat = read_file(files.dir / "KESTO.DAT");
  auto source = kesto::TextReader::open(files.dir / "DESCS.TXT");
  std::size_t bytes = 0;
  while (true) {
    auto line = source->read_line();
    if (!line) break;
    bytes += line->size();
  }
  benchmark::DoNotOptimize(bytes);
  dat[13] = 'D';
  const int fd = ::open((files.dir / "KESTO.DAT").c_str(), O_WRONLY);
  benchmark::DoNotOptimize(::pwrite(fd, dat.data(), dat.size(), 0));
  ::close(fd);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_KestodmAutomatic(benchmark::State& state) {
  const auto n = static_cast<std::uint32_t>(state.range(0));
  BenchFiles files(n);
  double program = 0, floor = 0;
  for (auto _ : state) {
    write_file(files.dir / "KESTO.DAT", files.dat);
    floor += run_floor(files);
    write_file(files.dir / "KESTO.DAT", files.dat);
    const ProgramRun run = run_kestodm(files);
    if (run.status != 0) {
      state.SkipWithError("kestodm /A failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    program += run.seconds;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor / iterations * 1e3;
  state.counters["ratio"] = program / floor;
  state.counters["us_per_conf"] = program / iterations / n * 1e6;
  state.SetComplexityN(n);
}

BENCHMARK(BM_KestodmAutomatic)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(65535)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
