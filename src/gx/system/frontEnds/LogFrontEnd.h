#pragma once
#include <string>
#include <vector>

#include "gx/util/GxTrace.h"

namespace gx {

// The engine is built without its debugger overlay: log lines go to the
// trace output (standard error) as report lines of source "Log". Redirected
// traces reach advanced(), which discards them, so redirecting never loops.
class LogFrontEnd {
public:
    LogFrontEnd() : _standardTraceFunction(GxTrace::function) {}

    bool redirectTraces() const { return _redirectTraces; }

    void add(const std::string& data);
    void warn(const std::string& data);
    void error(const std::string& data);
    void notice(const std::string& data);
    void advanced(const std::vector<std::string>& data, int style = 0, bool fireOnce = false) {}
    void clear() {}

    bool set_redirectTraces(bool value);
    void processTraceData(const std::string& data, const GxTraceInfo* info);

private:
    bool _redirectTraces = false;
    GxTrace::Function _standardTraceFunction;
};

} // namespace gx
