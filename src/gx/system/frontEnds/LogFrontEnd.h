#pragma once
#include <string>
#include <vector>

#include "gx/util/GxTrace.h"

namespace gx {

// The engine is built without its debugger overlay: log lines are accepted
// and discarded. Redirected traces are discarded the same way.
class LogFrontEnd {
public:
    LogFrontEnd() : _standardTraceFunction(GxTrace::function) {}

    bool redirectTraces() const { return _redirectTraces; }

    void add(const std::string& data) {}
    void warn(const std::string& data) {}
    void error(const std::string& data) {}
    void notice(const std::string& data) {}
    void advanced(const std::vector<std::string>& data, int style = 0, bool fireOnce = false) {}
    void clear() {}

    bool set_redirectTraces(bool value);
    void processTraceData(const std::string& data, const GxTraceInfo* info);

private:
    bool _redirectTraces = false;
    GxTrace::Function _standardTraceFunction;
};

} // namespace gx
