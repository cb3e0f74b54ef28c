#pragma once

namespace platform {

// What a local-store write answers: FLUSHED once the record is on disk.
enum class SharedObjectFlushStatus { FLUSHED, PENDING };

} // namespace platform
