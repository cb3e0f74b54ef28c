/*
 * Default trace output: writes each trace as one line to standard error.
 */
#include "gx/util/GxTrace.h"

#include <cstdio>

namespace gx {

void GxTrace::standard(const std::string& data, const GxTraceInfo* info) {
    std::string line = data;
    if (info) {
        // Custom params follow the data, each after a comma.
        for (const auto& p : info->customParams) line += "," + p;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace gx
