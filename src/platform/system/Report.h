#pragma once
#include <functional>
#include <string>

namespace platform {

// Warnings and notices that do not stop the program, from the platform and
// the engine alike: one line "[Source] text" on standard error.
void report(const std::string& source, const std::string& text);

// Where report lines go instead of standard error (tests); an empty
// function restores standard error. Answers the previous one.
using ReportSink = std::function<void(const std::string& line)>;
ReportSink setReportSink(ReportSink sink);

} // namespace platform
