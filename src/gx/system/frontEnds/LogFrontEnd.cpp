#include "gx/system/frontEnds/LogFrontEnd.h"

#include "gx/system/debug/LogStyle.h"

namespace gx {

bool LogFrontEnd::set_redirectTraces(bool value) {
    if (value) {
        GxTrace::function = [this](const std::string& data, const GxTraceInfo* info) { processTraceData(data, info); };
    } else {
        GxTrace::function = _standardTraceFunction;
    }
    _redirectTraces = value;
    return value;
}

void LogFrontEnd::processTraceData(const std::string& data, const GxTraceInfo* info) {
    std::vector<std::string> list{data};
    if (info) list.insert(list.end(), info->customParams.begin(), info->customParams.end());
    advanced(list, LogStyle::NORMAL);
}

} // namespace gx
