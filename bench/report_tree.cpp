// Writes a BBS folder for the report benchmark: KESTO.CFG with the given sort
// order and the display file "CNFN" in the folder, KESTO.NET with 24 names,
// and KESTO.DAT with the given number of conferences; with "ordered" the
// records are stored in the order of their names, letter case ignored, as
// from a CNAMES kept in alphabetical order.
//   report_tree FOLDER CONFERENCES SORT_ORDER [ordered]
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "shared/conf_record.h"
#include "shared/config_record.h"

int main(int argc, char** argv) {
  const bool ordered = argc == 5 && std::string(argv[4]) == "ordered";
  if (argc != 4 && !ordered) {
    std::cerr << "usage: report_tree FOLDER CONFERENCES SORT_ORDER [ordered]\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const long count = std::atol(argv[2]);
  std::filesystem::create_directories(folder);

  kesto::ConfigRecord config = kesto::ConfigRecord::defaults();
  config.CnfnPath.set("CNFN");
  config.SortOrder = static_cast<std::int16_t>(std::atoi(argv[3]));
  auto cfg = config.encode();
  std::ofstream(folder / "KESTO.CFG", std::ios::binary).write(reinterpret_cast<const char*>(cfg.data()), cfg.size());

  std::ofstream net(folder / "KESTO.NET", std::ios::binary);
  for (int n = 1; n <= 24; ++n) net << kesto::FixedText<8>::from(n % 3 ? "Net" + std::to_string(n) : "").str();

  std::vector<kesto::ConfRecord> records;
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (long i = 0; i < count; ++i) {
    kesto::ConfRecord r;
    std::string name;
    for (int k = 0; k < 10; ++k) name += static_cast<char>((next() % 2 ? 'A' : 'a') + next() % 26);
    r.ConfName.set(name);
    r.ConfDesc.set("Conference about " + name + " and everything around it");
    r.ScrCount = static_cast<std::int16_t>(next() % 4);
    r.BltCount = static_cast<std::int16_t>(next() % 20);
    r.DirCount = static_cast<std::int16_t>(next() % 30);
    r.DorCount = static_cast<std::int16_t>(next() % 3);
    r.MsgCount = static_cast<std::int16_t>(next() % 5000);
    r.NetId = static_cast<std::int16_t>(static_cast<int>(next() % 8) - 1);
    for (int c = 0; c < 9; ++c) r.color(c) = static_cast<kesto::ColorValue>(112 + 16 * (c % 3));
    r.SecLevel = static_cast<std::int16_t>(next() % 100);
    records.push_back(r);
  }
  auto upper = [](std::string name) {
    for (char& c : name)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return name;
  };
  if (ordered)
    std::stable_sort(records.begin(), records.end(), [&](const kesto::ConfRecord& a, const kesto::ConfRecord& b) {
      return upper(a.ConfName.str()) < upper(b.ConfName.str());
    });
  std::ofstream dat(folder / "KESTO.DAT", std::ios::binary);
  for (const kesto::ConfRecord& r : records) {
    auto bytes = r.encode();
    dat.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  return 0;
}
