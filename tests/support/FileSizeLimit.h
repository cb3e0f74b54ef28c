#pragma once
#include <sys/resource.h>

#include <csignal>

namespace testsupport {

// While it lives, no file of this process can grow past `bytes`: a write
// beyond it is refused (as on a full disk) instead of raising SIGXFSZ. Root
// is not exempt from this limit, unlike folder permissions.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _saved{};
    void (*_oldHandler)(int) = nullptr;
};

} // namespace testsupport
