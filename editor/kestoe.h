// kestoe, the appearance editor: a preview of the conference menu in which
// the sysop colours every cell, title, header area and box, switches the
// boxes and edits descriptions and networks.
#pragma once

#include "editor/record_store.h"
#include "shared/console/console.h"
#include "shared/files/dos_path.h"

namespace kesto::editor {

// The whole program. 0 after Alt+X with the settings saved; 1 after an abort
// at start-up, when the input ended, or when the sysop left without saving.
// `open_store` opens KESTO.DAT (tests put a store of their own in).
int run_kestoe(Console& console, DosPaths& paths, const StoreOpener& open_store = open_data_file);

}  // namespace kesto::editor
