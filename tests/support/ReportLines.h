#pragma once
#include <string>
#include <vector>

#include "platform/system/Report.h"

namespace testsupport {

// Collects the report lines ("[Source] text") written while it lives,
// instead of letting them reach standard error.
struct ReportLines {
    std::vector<std::string> lines;
    ReportLines() {
        platform::setReportSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~ReportLines() { platform::setReportSink(nullptr); }
    ReportLines(const ReportLines&) = delete;
    ReportLines& operator=(const ReportLines&) = delete;
};

} // namespace testsupport
