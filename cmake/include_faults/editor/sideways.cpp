#include <report/cnfn_writer.h>  // out
#include "editor/drawing.h"
#include "shared/ui/single_key.h"
