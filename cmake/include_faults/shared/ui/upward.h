#include "report/cnfn_writer.h"  // out
#include "shared/console/console.h"
