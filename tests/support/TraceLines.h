#pragma once
#include <string>
#include <vector>

#include "gx/util/GxTrace.h"

namespace testsupport {

// Collects the engine's trace lines written while it lives, instead of
// letting them reach the log.
struct TraceLines {
    std::vector<std::string> lines;
    TraceLines() : _saved(gx::GxTrace::function) {
        gx::GxTrace::function = [this](const std::string& line, const gx::GxTraceInfo*) { lines.push_back(line); };
    }
    ~TraceLines() { gx::GxTrace::function = _saved; }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

private:
    gx::GxTrace::Function _saved;
};

} // namespace testsupport
