#include "platform/system/PlatformError.h"
