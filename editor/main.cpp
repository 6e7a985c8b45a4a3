#include "editor/kestoe.h"
#include "shared/console/console.h"
#include "shared/files/dos_path.h"

int main() {
  auto console = kesto::open_console();
  kesto::DosPaths paths;
  return kesto::editor::run_kestoe(*console, paths);
}
