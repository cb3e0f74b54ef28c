#pragma once
#include <string>

#include "gx/GxDynamic.h"

namespace gx {

// A strict reader of standard JSON text into dynamic values: objects keep
// their field order, whole numbers that fit 32 bits become ints, others
// floats. Damaged text raises gx::Error naming `what` and the line and
// column of the fault. Nesting is limited so hostile text cannot exhaust
// the stack.
class GxJson {
public:
    static constexpr int MAX_DEPTH = 200;
    static Dynamic parse(const std::string& text, const std::string& what = "JSON text");
};

} // namespace gx
