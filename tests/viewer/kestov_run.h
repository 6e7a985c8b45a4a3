// kestov run in the test's folder with a display file, its standard output
// and error in files there, a fixed date and time, and the drive mappings
// the test sets.
#pragma once

#include <fcntl.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/files/host_io.h"
#include "shared/files/unique_fd.h"
#include "tests/support/temp_dir.h"
#include "viewer/kestov.h"

namespace kesto::viewer::testing {

using kesto::testing::TempDir;

inline constexpr const char* kMenuAns =
    "\x1b[0m\x1b[0;1;37;44mDate: 03-07-26 08:05\x1b[0m\r\n"
    "\x1b[0;1;37;44m\xB3 done\x1b[0m\r\n\x1b[0m";

class Kestov : public ::testing::Test {
 protected:
  Kestov() { dir_.write("CNFN", "@X1FDate: @SYSDATE@ @SYSTIME@\r\n@MORE@\xB3 done\r\n"); }

  int run(const std::vector<std::string>& args) {
    UniqueFd out = written_file("out.txt");
    UniqueFd err = written_file("err.txt");
    Surroundings s;
    s.out_fd = out.get();
    s.err_fd = err.get();
    s.now = [] { return LocalDateTime{2026, 3, 7, 8, 5, 0}; };
    s.getenv = [this](const std::string& name) -> std::optional<std::string> {
      auto drive = drives_.find(name);
      if (drive == drives_.end()) return std::nullopt;
      return drive->second;
    };
    s.open_terminal = [this]() -> std::unique_ptr<Console> {
      ++terminals_opened_;
      return nullptr;  // line mode
    };
    int status = run_kestov(args, s);
    (void)out.close();
    (void)err.close();
    out_ = dir_.read("out.txt");
    err_ = dir_.read("err.txt");
    return status;
  }

  // A new, empty file in the test's folder for the program to write to.
  static UniqueFd written_file(const char* name) {
    ErrorOr<UniqueFd> fd = host_io::open_file(name, O_WRONLY | O_CREAT | O_TRUNC, host_io::Sharing::kReadWrite);
    EXPECT_TRUE(fd.ok()) << name;
    return fd ? std::move(*fd) : UniqueFd();
  }

  TempDir dir_;
  std::map<std::string, std::string> drives_;  // KESTO_DRIVE_x
  std::string out_, err_;
  int terminals_opened_ = 0;
};

}  // namespace kesto::viewer::testing
