#pragma once
#include <functional>
#include <string>
#include <vector>

namespace gx {

// Call-site information of a trace; customParams are the extra values.
struct GxTraceInfo {
    std::vector<std::string> customParams;
};

// The program's global trace function: replaceable, standard error by default.
class GxTrace {
public:
    using Function = std::function<void(const std::string& data, const GxTraceInfo* info)>;

    static void standard(const std::string& data, const GxTraceInfo* info);
    static inline Function function = &GxTrace::standard;

    static void trace(const std::string& data, const GxTraceInfo* info = nullptr) {
        if (function) function(data, info);
    }
};

} // namespace gx
