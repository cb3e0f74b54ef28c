/*
 * Writes each log line to the platform report with a prefix for its kind, then passes it to
 * advanced without the prefix, in the matching style. Trace redirection swaps GxTrace::function
 * between this front end's handler and the function saved at construction.
 */
#include "gx/system/frontEnds/LogFrontEnd.h"

#include "gx/system/debug/LogStyle.h"
#include "platform/system/Report.h"

namespace gx {

void LogFrontEnd::add(const std::string& data) {
    platform::report("Log", data);
    // The window gets the text without the report prefix; the style marks its kind.
    advanced({data}, LogStyle::NORMAL);
}
void LogFrontEnd::warn(const std::string& data) {
    platform::report("Log", "Warning: " + data);
    advanced({data}, LogStyle::WARNING);
}
void LogFrontEnd::error(const std::string& data) {
    platform::report("Log", "Error: " + data);
    advanced({data}, LogStyle::ERROR);
}
void LogFrontEnd::notice(const std::string& data) {
    platform::report("Log", "Notice: " + data);
    advanced({data}, LogStyle::NOTICE);
}

bool LogFrontEnd::set_redirectTraces(bool value) {
    if (value) {
        // The installed function holds this pointer.
        GxTrace::function = [this](const std::string& data, const GxTraceInfo* info) { processTraceData(data, info); };
    } else {
        // Restores the function saved at construction, not whatever was installed in between.
        GxTrace::function = _standardTraceFunction;
    }
    _redirectTraces = value;
    return value;
}

void LogFrontEnd::processTraceData(const std::string& data, const GxTraceInfo* info) {
    std::vector<std::string> list{data};
    // The trace text comes first, then each custom parameter as its own line; a null info gives
    // only the text.
    if (info) list.insert(list.end(), info->customParams.begin(), info->customParams.end());
    advanced(list, LogStyle::NORMAL);
}

} // namespace gx
