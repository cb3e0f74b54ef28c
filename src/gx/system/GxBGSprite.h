#pragma once
#include "gx/GxSprite.h"

namespace gx {

// Fills the whole view of each of its cameras with the colour of its one
// pixel: one stretched tile per camera, whatever the scroll.
class GxBGSprite : public GxSprite {
protected:
    GX_MADE_BY_MAKE;
    GxBGSprite();

public:
    void postConstruct();

    // The sprite's 1 x 1 bitmap (write pixel (0, 0) to change the colour).
    std::shared_ptr<platform::BitmapData> pixels;

    void draw() override;
};

} // namespace gx
