/*
 * Joins each report into one "[source] text" line and, under one process-wide mutex, hands it to
 * the installed sink or else writes and flushes it to standard error; setReportSink swaps the sink
 * under that same mutex.
 */
#include "platform/system/Report.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}

ReportSink& sink() {
    static ReportSink s;
    return s;
}

} // namespace

void report(const std::string& source, const std::string& text) {
    std::string line = "[" + source + "] " + text;
    std::lock_guard<std::mutex> guard(lock());
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

ReportSink setReportSink(ReportSink s) {
    std::lock_guard<std::mutex> guard(lock());
    ReportSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

} // namespace platform
