#pragma once
#include <cstdint>

namespace gx {

// One key's recorded state for the input replay.
struct CodeValuePair {
    CodeValuePair(int32_t Code = 0, int32_t Value = 0) : code(Code), value(Value) {}
    int32_t code;
    int32_t value;
};

} // namespace gx
