#include "platform/PlatformError.h"
