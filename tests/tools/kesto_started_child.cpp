// Stands in for a program that the menu starts: writes its argument vector,
// each argument ended by a NUL byte, to the file its first argument names,
// tells the outcome line its second argument holds (none when it is empty),
// and ends with the status of its third.
//
//   kesto_started_child OUT LINE STATUS [MORE...]
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "shared/console/outcome_channel.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  std::ofstream out(argv[1], std::ios::binary);
  for (int i = 0; i < argc; ++i) out << std::string_view(argv[i]) << '\0';
  out.close();
  if (!out) return 2;
  if (*argv[2]) kesto::send_outcome(argv[2]);
  return std::atoi(argv[3]);
}
