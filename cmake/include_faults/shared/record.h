#include "shared/console/color.h"  // out
#include "shared/files/error.h"
#include "shared/text.h"
