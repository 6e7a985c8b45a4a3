#include "shared/console/key.h"
#include "shared/files/error.h"
#include "shared/ui/single_key.h"  // out
