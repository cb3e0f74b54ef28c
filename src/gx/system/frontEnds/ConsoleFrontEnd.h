#pragma once

namespace gx {

// The debug console is not built in; its registrations do nothing.
class ConsoleFrontEnd {
public:
    bool autoPause = true;
};

} // namespace gx
