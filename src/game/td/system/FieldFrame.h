#pragma once
#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"

namespace game {

// The fixed screen frame around the field: a thin strip at the left and the
// panel column at the right (screen x 400 to 639).
class FieldFrame final : public gx::GxGroup {
protected:
    GX_MADE_BY_MAKE;
    FieldFrame() = default;

public:
    void postConstruct();
    void destroy() override;
    const gx::Ref<gx::GxSprite>& frameLeft() const { return _frameLeft; }
    const gx::Ref<gx::GxSprite>& frameRight() const { return _frameRight; }

private:
    gx::Ref<gx::GxSprite> _frameLeft;
    gx::Ref<gx::GxSprite> _frameRight;
};

} // namespace game
