// Golden bytes of the suite's new settings files, written from their layout
// tables, for tests of every program that creates or reads them.
#pragma once

#include <string>

namespace kesto::testing {

// A new KESTO.CFG, byte for byte: the title, the two paths, the nine columns,
// sixteen colours of 240, 23 lines a screen, six "Y" flags, 48 reserved
// blanks, sort order 1 and two zero bytes.
inline std::string default_config_bytes() {
  std::string b = std::string(25, ' ') + "Your BBS NAME goes Here!" + std::string(28, ' ');
  b += "C:\\PCB\\MAIN\\CNAMES" + std::string(12, ' ');
  b += "C:\\PCB\\GEN\\CNFN" + std::string(15, ' ');
  b += "NUMNAMDESSCRBLTDIRDORMSGNET";
  for (int i = 0; i < 16; ++i) b += std::string("\xF0\x00", 2);
  b += std::string("\x17\x00", 2);
  b += "YYYYYY";
  b += std::string(48, ' ');
  b += std::string("\x01\x00", 2);
  b += std::string("\x00\x00", 2);
  return b;
}

inline std::string blank_net_bytes() { return std::string(192, ' '); }

}  // namespace kesto::testing
