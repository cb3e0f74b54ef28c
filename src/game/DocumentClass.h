#pragma once
#include "game/Main.h"

namespace game {

// A Main whose stage is always the root clip's stage; made only when no
// static entry is found, which never happens in this program.
class DocumentClass final : public Main {
protected:
    GX_MADE_BY_MAKE;
    DocumentClass() = default;

public:
    std::shared_ptr<platform::Stage> stage() const override;
};

} // namespace game
