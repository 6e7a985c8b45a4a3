#include <string>
#include <vector>

#include "merge/kestodm.h"
#include "shared/console/console.h"
#include "shared/files/dos_path.h"

int main(int argc, char** argv) {
  auto console = kesto::open_console();
  kesto::DosPaths paths;
  return kesto::run_kestodm(*console, paths, std::vector<std::string>(argv + 1, argv + argc));
}
