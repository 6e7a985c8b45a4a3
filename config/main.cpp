#include <string>
#include <vector>

#include "config/kestoc.h"
#include "shared/console/console.h"
#include "shared/files/dos_path.h"

int main(int argc, char** argv) {
  auto console = kesto::open_console();
  kesto::DosPaths paths;
  return kesto::run_kestoc(*console, paths, std::vector<std::string>(argv + 1, argv + argc));
}
