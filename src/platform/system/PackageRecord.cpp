/*
 * Holds the running record in one function-local static built on first use; setCurrent moves a new
 * record over it.
 */
#include "platform/system/PackageRecord.h"

#include <utility>

namespace platform {

namespace {

PackageRecord& running() {
    static PackageRecord record;
    return record;
}

} // namespace

const PackageRecord& PackageRecord::current() { return running(); }

void PackageRecord::setCurrent(PackageRecord record) { running() = std::move(record); }

} // namespace platform
