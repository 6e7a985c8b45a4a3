// Rewrites every record of a KESTO.DAT again and again through the suite's
// file layer, as an update run does, for tests of the programs that read
// the file meanwhile.
//
//   kesto_record_writer PATH RECORDS
//
// Even passes give record n the name "Ten n", the description "Level ten"
// and security level 10; odd passes "Twenty n", "Level twenty" and level 20,
// with counts and colours of their own. Writes "ready" and a line end after
// the first pass, then goes on until standard input ends (looked at between
// passes, without waiting), and writes the number of passes at the end.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared/conf_record.h"

namespace {

kesto::ConfRecord record_of(std::uint32_t n, bool twenty) {
  kesto::ConfRecord r;
  r.ConfName.set((twenty ? "Twenty " : "Ten ") + std::to_string(n));
  r.ConfDesc.set(twenty ? "Level twenty" : "Level ten");
  const auto value = static_cast<std::int16_t>(twenty ? 20 : 10);
  r.ScrCount = r.BltCount = r.DirCount = r.DorCount = r.MsgCount = value;
  for (int column = 0; column < 9; ++column) r.color(column) = static_cast<kesto::ColorValue>(twenty ? 244 : 112);
  r.SecLevel = value;
  return r;
}

bool input_ended() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  if (::poll(&in, 1, 0) != 1) return false;
  char byte;
  return ::read(STDIN_FILENO, &byte, 1) <= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kesto_record_writer PATH RECORDS\n");
    return 2;
  }
  auto file = kesto::ConfFile::open(argv[1]);
  if (!file) {
    std::fprintf(stderr, "kesto_record_writer: cannot open %s\n", argv[1]);
    return 1;
  }
  const auto records = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  long passes = 0;
  do {
    for (std::uint32_t n = 1; n <= records; ++n) {
      if (!file->write(n, record_of(n, passes % 2 == 1))) {
        std::fprintf(stderr, "kesto_record_writer: write of record %u failed\n", n);
        return 1;
      }
    }
    if (++passes == 1) {
      std::fputs("ready\n", stdout);
      std::fflush(stdout);
    }
  } while (!input_ended());
  std::printf("%ld passes\n", passes);
  return 0;
}
