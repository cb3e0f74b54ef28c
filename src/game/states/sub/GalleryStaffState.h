#pragma once
#include <vector>

#include "gx/GxSubState.h"
#include "gx/text/GxText.h"

namespace game {

// The staff page: eight headings, each with its credit lines, fading in
// together.
class GalleryStaffState final : public gx::GxSubState {
protected:
    GX_MADE_BY_MAKE;
    GalleryStaffState() = default;

public:
    void create() override;
    void destroy() override;

    const std::vector<gx::Ref<gx::GxText>>& texts() const { return _texts; }

private:
    std::vector<gx::Ref<gx::GxText>> _texts;
};

} // namespace game
