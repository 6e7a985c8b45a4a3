#include <string>

#include "kesto_version.h"
#include "shared/console/console.h"  // out
#include "shared/files/error.h"
