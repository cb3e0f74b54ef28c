#pragma once
#include "platform/system/PlatformError.h"

namespace platform {

// Raised by byte-array reads that run past the end of the data.
class EOFError : public Error {
public:
    EOFError() : Error("End of file reached: not enough bytes left to read") {}
};

} // namespace platform
