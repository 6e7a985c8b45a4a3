// Tells whether a handle of the process that started it reached it:
//
//   kesto_handle_probe VALUE
//
// VALUE is the decimal value of a signalled event's handle in the starting
// process. Ends with 1 when that handle is a signalled object here (it was
// inherited), 0 when it is none; tells "probed" on its outcome channel.
#include <windows.h>

#include <cstdint>
#include <cstdlib>

#include "shared/console/outcome_channel.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const auto handle = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::strtoull(argv[1], nullptr, 10)));
  kesto::send_outcome("probed");
  return ::WaitForSingleObject(handle, 0) == WAIT_OBJECT_0 ? 1 : 0;
}
