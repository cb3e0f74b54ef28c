#pragma once
#include <functional>
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "gx/util/GxTrace.h"

namespace gx {

class LogStyle;

// Log lines go to the trace output (standard error) as report lines of
// source "Log", and to the debugger's log window in their style while it
// listens. Redirected traces reach advanced(), which only feeds the window,
// so redirecting never loops.
class LogFrontEnd {
public:
    LogFrontEnd() : _standardTraceFunction(GxTrace::function) {}

    bool redirectTraces() const { return _redirectTraces; }

    void add(const std::string& data);
    void warn(const std::string& data);
    void error(const std::string& data);
    void notice(const std::string& data);
    // Styled lines go to the debugger's log window while one listens.
    void advanced(const std::vector<std::string>& data, const Ref<LogStyle>& style = nullptr, bool fireOnce = false) {
        if (display) display(data, style);
    }
    std::function<void(const std::vector<std::string>&, const Ref<LogStyle>&)> display;
    void clear() {}

    bool set_redirectTraces(bool value);
    void processTraceData(const std::string& data, const GxTraceInfo* info);

private:
    bool _redirectTraces = false;
    GxTrace::Function _standardTraceFunction;
};

} // namespace gx
