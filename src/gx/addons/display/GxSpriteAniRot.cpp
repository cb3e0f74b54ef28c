/*
 * Pairs an animation with pre-rotated copies of each of its frames. Construction bakes one rotated
 * sheet per animation frame and keeps both the sheet and its frame list. update turns the angle
 * into the index of the nearest baked rotation. calcFrame then picks the sheet by the animation's
 * frame index and the picture within it by that rotation index. The sheets' use counts are raised
 * while held and lowered again on destroy.
 */
#include "gx/addons/display/GxSpriteAniRot.h"

#include <cmath>

#include "gx/animation/GxAnimationController.h"
#include "gx/system/layer/frames/GxFrame.h"
#include "gx/system/layer/frames/GxSpriteFrames.h"
#include "gx/util/GxNumber.h"
#include "gx/util/loaders/CachedGraphics.h"

namespace gx {

GxSpriteAniRot::GxSpriteAniRot(GraphicSource AnimatedGraphic, int32_t Rotations, double X, double Y)
    : GxSprite(X, Y), _graphic(std::move(AnimatedGraphic)), _rotationCount(Rotations) {}

void GxSpriteAniRot::postConstruct() {
    angleIndex = -1;
    rotations = 0;
    GxSprite::postConstruct();
    loadGraphic(_graphic, true);
    const int32_t n = frames;
    // Degrees per baked step; 16 rotations give 22.5.
    rotations = 360.0 / _rotationCount;
    cached = std::make_shared<std::vector<Ref<CachedGraphics>>>();
    framesCache = std::make_shared<std::vector<Ref<GxSpriteFrames>>>();
    for (int32_t i = 0; i < n; ++i) {
        loadRotatedGraphic(_graphic, _rotationCount, i, true, false);
        // Held, so that baking the next sheet does not let this one go.
        if (cachedGraphics) cachedGraphics->set_useCount(cachedGraphics->useCount() + 1);
        cached->push_back(cachedGraphics);
        framesCache->push_back(framesData);
    }
    bakedRotationAngle = 0;
}

void GxSpriteAniRot::destroy() {
    if (cached)
        for (const auto& sheet : *cached)
            if (sheet) sheet->set_useCount(sheet->useCount() - 1);
    cached = nullptr;
    framesCache = nullptr;
    GxSprite::destroy();
}

void GxSpriteAniRot::update() {
    GxSprite::update();
    const int32_t oldIndex = angleIndex;
    // The angle is folded into 0 to 359 and rounded to the nearest step. With 16 rotations, -30
    // becomes 330, and 330 / 22.5 + 0.5 = 15.17 floors to 15.
    int32_t h = toInt32(std::floor(std::fmod(angle, 360.0)));
    if (h < 0) h += 360;
    int32_t i = toInt32(std::floor(h / rotations + 0.5));
    angleIndex = frames > 0 ? i % frames : 0;
    if (oldIndex != angleIndex) dirty = true;
}

void GxSpriteAniRot::calcFrame(bool RunOnCpp) {
    // Only the explicit call does the work; a call with the default argument returns at once.
    if (!RunOnCpp) return;
    const int32_t index = animation ? animation->frameIndex : -1;
    const bool inCache = cached && index >= 0 && static_cast<size_t>(index) < cached->size();
    set_cachedGraphics(inCache ? (*cached)[static_cast<size_t>(index)] : nullptr);
    Ref<GxFrame> picture;
    if (framesCache && index >= 0 && static_cast<size_t>(index) < framesCache->size()) {
        const auto& sheetFrames = (*framesCache)[static_cast<size_t>(index)];
        if (sheetFrames && angleIndex >= 0 && static_cast<size_t>(angleIndex) < sheetFrames->frames.size())
            picture = sheetFrames->frames[static_cast<size_t>(angleIndex)];
    }
    // The setter would fall back to the sheet's first frame; none means none.
    if (picture) set_frame(picture);
    else frame = nullptr;
    GxSprite::calcFrame();
}

} // namespace gx
